#pragma once

#include "sources/OutsideInputLimits.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace tavrin {

// The recurrence work one read of a calendar may do, and the occurrences one event may keep in
// the window: a rule of every second, an event that lasts years and repeats daily, or many
// series begun in year 1 cannot stall a load. Each cap that is hit is reported once per read,
// naming the first event it stopped.
class IcsExpansionBudget {
public:
    explicit IcsExpansionBudget(QStringList& warnings, int stepsPerRead = limits::stepsPerRead);

    // Takes recurrence steps for the rule of uid; false once the read has none left.
    bool takeSteps(qint64 steps, const QString& uid);
    bool isExhausted() const { return stepsLeft_ <= 0; }

    // Takes the steps of expanding the observances of the time zone tzid, from a pool of the
    // same size kept apart, so that zones and events cannot starve each other; false once
    // the read has none left for zones.
    bool takeZoneSteps(qint64 steps, const QString& tzid);
    qint64 zoneStepsLeft() const { return zoneStepsLeft_; }

    // Adds warning unless one of the same kind was added in this read; a flood of rules hitting
    // the same cap is reported once.
    void warnOnce(const QString& kind, const QString& warning);

    // Whether an event that already kept `kept` occurrences may keep one more.
    bool mayKeepOccurrence(qsizetype kept, const QString& uid);

private:
    QStringList& warnings_;
    qint64 stepsLeft_;
    qint64 zoneStepsLeft_;
    QSet<QString> reported_;
};

} // namespace tavrin
