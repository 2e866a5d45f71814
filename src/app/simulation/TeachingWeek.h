#pragma once

#include "calendar/sources/IcsCalendarEventStore.h"
#include "diagnostics/DebugLogService.h"
#include "model/Date.h"
#include "model/DateProviding.h"
#include "sources/LessonScheduleProviding.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <memory>

namespace tavrin {

class LessonMonitor;

// A week of teaching lived through by the real monitoring driver, calendar stores, engine and
// backup scheduler on a simulated clock, one tick at each whole second, with faults injected.
// The lessons come from a calendar file (back-to-back and overlapping lessons, one across
// midnight, one across the night the clocks go forward) and a subscription on 127.0.0.1.
//
// Every alert-worthy action that is current at a tick, for the calendar as it stands, must be
// presented exactly once: a transition skipped by a clock jump or a suspend is not owed, and
// after a suspend across a transition the state current on resume is presented once.
class TeachingWeek {
public:
    struct Fault {
        enum class Kind {
            clockJump,        // the clock moves by `seconds` (forward or back) between ticks
            suspend,          // no tick for `seconds`, then the clock has moved on by as much
            calendarReplaced, // the calendar file is replaced: one lesson gone, one new
            subscriptionDown, // the subscription answers 503 for `seconds`
            restart,          // the application is quit and started again
        };
        Kind kind;
        QDateTime at; // wall-clock time in the week's zone
        double seconds = 0;
    };

    struct Counts {
        qsizetype owed = 0;           // distinct alerts that were due
        qsizetype presented = 0;      // banners shown
        qsizetype missed = 0;         // owed, never shown
        qsizetype repeated = 0;       // shown more than once
        qsizetype unowed = 0;         // shown though never due (a removed lesson, for instance)
        qsizetype backupRequests = 0; // requests added to the notification centre
        qsizetype pendingForRemovedLesson = 0;
        qint64 logBytes = 0; // the log and its older file at the end
        qint64 ticks = 0;
        qint64 loads = 0; // loads of the driver that brought lessons, the first ones included
        int subscriptionRequests = 0; // requests the subscription server got
        qint64 peakResidentKiB = 0;   // of the whole process so far
        // Each banner as "2026-03-25T10:00:00.000Z startNow Li Wei", in order.
        QStringList banners;
    };

    // The week's seven days start at firstDay, in zone.
    TeachingWeek(QDate firstDay, QTimeZone zone);

    // The faults the week benchmark injects, one of each, on different days.
    QList<Fault> weekFaults() const;
    // The midnight after the seventh day.
    QDateTime weekEnd() const;

    // Lives from `start` to `end` with the faults, in a fresh temporary folder.
    Counts run(const QDateTime& start, const QDateTime& end, QList<Fault> faults) const;

    // The store chain the application builds, and the calendar event store at its start.
    struct Schedule {
        std::shared_ptr<IcsCalendarEventStore> events;
        std::shared_ptr<LessonScheduleProviding> lessons;
    };

    // The store chain the application builds over these calendar sources (files, folders,
    // URLs) and no manual lessons, on the given clock; subscriptions are cached in cacheFolder.
    // changed is told of the calendars that downloads change (IcsCalendarEventStore::Options).
    static Schedule lessonSchedule(QStringList sources, const QTimeZone& zone,
                                   std::shared_ptr<const DateProviding> clock,
                                   std::shared_ptr<DebugLogService> log, const QString& cacheFolder,
                                   std::function<void()> changed = {});

    // Runs the event loop until the loads the driver began and the subscription downloads they
    // started have finished, as they would within the simulated second on 127.0.0.1, so the
    // clock moves on only then. Bounded: every download has a deadline of its own.
    static void settle(const LessonMonitor& driver, const IcsCalendarEventStore& events);

    // A wall-clock time on the week's day `day` (0 to 6).
    QDateTime local(int day, int hour, int minute, int second = 0) const;

    // The day (0 to 6) whose calendar loses a lesson when the file is replaced.
    static constexpr int replacedDay = 2;

private:
    QDate firstDay_;
    QTimeZone zone_;
};

} // namespace tavrin
