/*
 * Forwards each request to the calendar store and keeps the full reading behind the lessons it
 * returns.
 */
#include "RecordingCalendarSchedule.h"

namespace tavrin::cli {

RecordingCalendarSchedule::RecordingCalendarSchedule(std::shared_ptr<CalendarLessonStore> store)
    : store_(std::move(store)) {}

QCoro::Task<LessonsResult> RecordingCalendarSchedule::lessonsForToday() {
    auto reading = co_await store_->readToday();
    if (!reading)
        co_return std::unexpected(reading.error());
    // Reached only on success, so a failed load leaves the earlier reading.
    lastReading_ = *reading;
    co_return reading->lessons;
}

} // namespace tavrin::cli
