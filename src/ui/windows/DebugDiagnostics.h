#pragma once

#include "model/SystemZone.h"
#include "sources/CalendarSourceStatus.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavrin {

class LessonMonitor;

// The monitoring driver's diagnostic state as labelled lines, for the debug window and for the
// plain text a teacher copies into a problem report.
class DebugDiagnostics {
public:
    // How many lines of the log file the copied diagnostics end with.
    static constexpr int copiedLogLines = 200;

    struct Row {
        QString label;
        QString value;
    };

    // zone is the one lessons are read in; a UTC that stands in for an unknown system zone is
    // shown with its warning.
    explicit DebugDiagnostics(const LessonMonitor& driver, SystemZone zone = SystemZone::current());

    // Time, time zone, state, message, lessons, last reload, next transition, alerts, the load's
    // error, each calendar's state and the log's path. The load error is the failed load's
    // message, else the line naming the calendars that fail; "Calendars" has a line per calendar
    // of the last read: “School”: ok, 3 events / “Bookings”: failed since 09:12:00 (file not
    // found).
    QList<Row> rows() const;
    // The backup notifications still ahead, one line each: "09:56:00  title - body".
    QStringList backupPlan() const;
    // The rows, the backup plan and the log lines as plain text.
    QString text(const QStringList& logLines) const;

private:
    QString clockText(double secondsSince1970) const;
    QString zoneText() const;
    QString loadError() const;
    QString calendars() const;
    QString calendarState(const CalendarSourceStatus& status) const;

    const LessonMonitor& driver_;
    SystemZone zone_;
};

} // namespace tavrin
