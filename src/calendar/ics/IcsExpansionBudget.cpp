/*
 * Meters recurrence work with two countdown pools, one for event rules and one for time zones, and
 * checks a caller-supplied count against the per-event occurrence cap. A refusal returns false and
 * goes through warnOnce, which appends to the caller's warning list, held by reference, so that
 * list must outlive the budget.
 */
#include "calendar/ics/IcsExpansionBudget.h"

#include "diagnostics/DebugLogService.h"

namespace tavrin {

IcsExpansionBudget::IcsExpansionBudget(QStringList& warnings, int stepsPerRead)
    : warnings_(warnings)
    , stepsLeft_(stepsPerRead)
    , zoneStepsLeft_(stepsPerRead) {}

bool IcsExpansionBudget::takeSteps(qint64 steps, const QString& uid) {
    if (stepsLeft_ >= steps) {
        stepsLeft_ -= steps;
        return true;
    }
    // A refused request also forfeits the remainder: with 10 steps left, asking for 12 fails, and
    // a later request for 3 fails too. This also makes isExhausted() true.
    stepsLeft_ = 0;
    warnOnce(QStringLiteral("read"),
             QStringLiteral("calendar expansion capped steps=%1 uid=%2 reason=\"later "
                            "recurrences of this calendar are not expanded\"")
                 .arg(QString::number(limits::stepsPerRead), DebugLogService::quoted(uid)));
    return false;
}

bool IcsExpansionBudget::takeZoneSteps(qint64 steps, const QString& tzid) {
    if (zoneStepsLeft_ >= steps) {
        zoneStepsLeft_ -= steps;
        return true;
    }
    zoneStepsLeft_ = 0;
    warnOnce(QStringLiteral("zones"),
             QStringLiteral("time zone expansion capped steps=%1 tzid=%2 reason=\"later time "
                            "zones of this calendar are read as unknown\"")
                 .arg(QString::number(limits::stepsPerRead), DebugLogService::quoted(tzid)));
    return false;
}

void IcsExpansionBudget::warnOnce(const QString& kind, const QString& warning) {
    // Only the kind is compared, so a second event's differing text is still dropped.
    if (reported_.contains(kind))
        return;
    reported_.insert(kind);
    warnings_.append(warning);
}

bool IcsExpansionBudget::mayKeepOccurrence(qsizetype kept, const QString& uid) {
    // Nothing is counted here; the caller passes its own tally, and a tally equal to the limit is
    // refused.
    if (kept < limits::occurrencesPerEvent)
        return true;
    warnOnce(QStringLiteral("occurrences"),
             QStringLiteral("event occurrences capped kept=%1 uid=%2")
                 .arg(QString::number(limits::occurrencesPerEvent), DebugLogService::quoted(uid)));
    return false;
}

} // namespace tavrin
