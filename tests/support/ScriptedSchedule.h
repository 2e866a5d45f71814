#pragma once

#include "sources/CalendarSourceStatusBoard.h"
#include "sources/LessonScheduleProviding.h"

#include <QCoroFuture>
#include <QPromise>
#include <memory>
#include <optional>

namespace tavrin::test {

// Answers every load with the current script: lessons, or a failure. With calendars set it
// first publishes them to its board, as the calendar store does on each read; without, the
// load reads no calendar, as when none is listed.
class ScriptedSchedule final : public LessonScheduleProviding {
public:
    QCoro::Task<LessonsResult> lessonsForToday() override {
        ++calls;
        if (held) {
            const QFuture<void> released = held->future();
            co_await released;
        }
        if (calendars)
            board->publish(*calendars);
        // A copy: GCC 12 moves a member named in co_return.
        LessonsResult result = next;
        co_return result;
    }

    // Holds every load from now on until releaseLoads(); each then answers with the script as
    // it stands.
    void holdLoads() {
        held = std::make_shared<QPromise<void>>();
        held->start();
    }
    void releaseLoads() {
        if (held)
            held->finish();
        held.reset();
    }

    LessonsResult next = QList<Lesson>{};
    std::shared_ptr<QPromise<void>> held;
    std::optional<QList<CalendarSourceStatus>> calendars;
    const std::shared_ptr<CalendarSourceStatusBoard> board =
        std::make_shared<CalendarSourceStatusBoard>();
    int calls = 0;
};

// The state of a calendar file named `name` that was read with `events` events.
inline CalendarSourceStatus readCalendar(const QString& name, qsizetype events) {
    CalendarSourceStatus status;
    status.location = QStringLiteral("/calendars/") + name;
    status.name = name;
    status.eventCount = events;
    return status;
}

// The state of a calendar file named `name` that could not be read, for `reason`.
inline CalendarSourceStatus failedCalendar(const QString& name, const QString& reason) {
    CalendarSourceStatus status;
    status.location = QStringLiteral("/calendars/") + name;
    status.name = name;
    status.failure = reason;
    return status;
}

} // namespace tavrin::test
