/*
 * Turns the monitoring driver's state into labelled rows and plain text. rows() reads the driver
 * afresh on each call and leaves the longer values to loadError() and calendars(), which asks
 * calendarState() about each calendar, while backupPlan() lists the notifications still ahead.
 * text() joins both with the caller's log lines. Times go through clockText() in the one zone set
 * at construction, so they agree with each other.
 */
#include "ui/windows/DebugDiagnostics.h"

#include "monitoring/LessonMonitor.h"
#include "monitoring/SystemNotificationScheduler.h"
#include "ui/common/CalendarFailureText.h"
#include "ui/common/ProductConfiguration.h"

#include <QDateTime>

namespace tavrin {

namespace {

QString orNone(const std::optional<QString>& text) {
    return text.value_or(QStringLiteral("None"));
}

} // namespace

// The driver is held by reference and must outlive this object; the zone is kept by value.
DebugDiagnostics::DebugDiagnostics(const LessonMonitor& driver, SystemZone zone)
    : driver_(driver)
    , zone_(std::move(zone)) {}

// The cast drops fractions of a millisecond: 3723.5 becomes 3723500 and ends in 01:02:03 in UTC.
// Callers that want the time alone cut the first 11 characters, ten of date and a space, so the
// format must keep its length.
QString DebugDiagnostics::clockText(double secondsSince1970) const {
    return QDateTime::fromMSecsSinceEpoch(qint64(secondsSince1970 * 1000), zone_.zone())
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString DebugDiagnostics::zoneText() const {
    const QString id = QString::fromUtf8(zone_.zone().id());
    return zone_.warning().isEmpty() ? id : id + QStringLiteral(" (") + zone_.warning() + u')';
}

// The debug window makes its labels from one call and fills them by position from later ones, so
// the number and order of rows must stay the same. A missing value therefore becomes a text such
// as "None" instead of dropping its row.
QList<DebugDiagnostics::Row> DebugDiagnostics::rows() const {
    const DebugSnapshot& snapshot = driver_.debugSnapshot();
    const TeachingAction& action = driver_.currentAction();
    QString transition = snapshot.countdownDescription;
    if (action.nextTransitionDate)
        transition += QStringLiteral(" (at %1)")
                          .arg(clockText(action.nextTransitionDate->secondsSince1970()).mid(11));
    return {
        {QStringLiteral("Time"), clockText(snapshot.currentTime.secondsSince1970())},
        {QStringLiteral("Time zone"), zoneText()},
        {QStringLiteral("State"), rawValue(snapshot.engineState)},
        {QStringLiteral("Message"), action.message},
        {QStringLiteral("Current lesson"), orNone(snapshot.currentLessonDescription)},
        {QStringLiteral("Next lesson"), orNone(snapshot.nextLessonDescription)},
        {QStringLiteral("Next transition"), transition},
        {QStringLiteral("Last alert"), orNone(snapshot.lastNotificationDescription)},
        {QStringLiteral("Next alert"), orNone(snapshot.nextNotificationDescription)},
        {QStringLiteral("Lessons loaded"), QString::number(snapshot.loadedLessonCount)},
        {QStringLiteral("Last reload"),
         snapshot.lastCalendarReloadDescription.value_or(QStringLiteral("Not loaded yet"))},
        {QStringLiteral("Load error"), loadError()},
        {QStringLiteral("Calendars"), calendars()},
        {QStringLiteral("Debug log"), snapshot.logPath},
    };
}

QString DebugDiagnostics::loadError() const {
    if (const auto& message = driver_.lastErrorMessage())
        return *message;
    const QString failing = CalendarFailureText(driver_.failingCalendars()).line();
    return failing.isEmpty() ? QStringLiteral("None") : failing;
}

QString DebugDiagnostics::calendars() const {
    QStringList lines;
    for (const CalendarSourceStatus& status : driver_.calendarStatus()->statuses())
        lines << CalendarFailureText::quoted(status.name) + QStringLiteral(": ") +
                     calendarState(status);
    return lines.isEmpty() ? QStringLiteral("None") : lines.join(u'\n');
}

QString DebugDiagnostics::calendarState(const CalendarSourceStatus& status) const {
    // The order of the checks decides the answer. A known count wins over the other states, and 0
    // is a known count too, giving "ok, 0 events"; "failed" is what remains when no earlier case
    // fits.
    if (status.eventCount)
        return *status.eventCount == 1 ? QStringLiteral("ok, 1 event")
                                       : QStringLiteral("ok, %1 events").arg(*status.eventCount);
    if (!status.usedForLessons)
        return QStringLiteral("not used for lessons");
    if (status.downloading)
        return QStringLiteral("downloading");
    QString state = QStringLiteral("failed");
    // The start of the failure comes from the driver's own list, matched by location and not by
    // name. With no match the text has the reason but no time.
    for (const FailingCalendar& failing : driver_.failingCalendars()) {
        if (failing.status.location == status.location)
            state +=
                QStringLiteral(" since ") + clockText(failing.since.secondsSince1970()).mid(11);
    }
    return state + QStringLiteral(" (") + status.failure + u')';
}

QStringList DebugDiagnostics::backupPlan() const {
    const auto& backups = driver_.systemNotificationScheduler();
    if (!backups)
        return {};
    // The snapshot's time, not the system clock, so that the plan agrees with the "Time" row.
    const double now = driver_.debugSnapshot().currentTime.secondsSince1970();
    QStringList lines;
    for (const NotificationRequest& request : backups->scheduledRequests()) {
        const double at = SystemNotificationScheduler::triggerInstant(request.trigger, zone_.zone())
                              .secondsSince1970();
        // A request due exactly now no longer counts as ahead.
        if (at > now)
            lines << clockText(at).mid(11) + QStringLiteral("  ") + request.content.title +
                         QStringLiteral(" - ") + request.content.body;
    }
    return lines;
}

QString DebugDiagnostics::text(const QStringList& logLines) const {
    const ProductConfiguration product = ProductConfiguration::ofThisBuild();
    QStringList lines{QStringLiteral("Tavrin diagnostics (%1)").arg(product.versionText())};
    for (const Row& row : rows())
        lines << row.label + QStringLiteral(": ") + row.value;
    const QStringList plan = backupPlan();
    lines << QStringLiteral("Backup notifications ahead: %1").arg(plan.size());
    for (const QString& line : plan)
        lines << QStringLiteral("  ") + line;
    // Counts the lines handed in, not the limit: three lines give "Last 3 log lines:".
    lines << QString() << QStringLiteral("Last %1 log lines:").arg(logLines.size());
    lines << logLines;
    return lines.join(u'\n') + u'\n';
}

} // namespace tavrin
