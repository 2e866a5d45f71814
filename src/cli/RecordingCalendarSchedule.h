#pragma once

#include "sources/EventKitLessonScheduleStore.h"

#include <optional>

namespace tavrin::cli {

// Passes the calendar store's lessons on unchanged and keeps what its last load found, so a
// command can explain every event of the day with the very lessons the combined store got.
class RecordingCalendarSchedule final : public LessonScheduleProviding {
public:
    explicit RecordingCalendarSchedule(std::shared_ptr<EventKitLessonScheduleStore> store);

    QCoro::Task<LessonsResult> lessonsForToday() override;

    // The last successful load; nothing before one.
    const std::optional<EventKitLessonScheduleStore::DayReading>& lastReading() const {
        return lastReading_;
    }

private:
    std::shared_ptr<EventKitLessonScheduleStore> store_;
    std::optional<EventKitLessonScheduleStore::DayReading> lastReading_;
};

} // namespace tavrin::cli
