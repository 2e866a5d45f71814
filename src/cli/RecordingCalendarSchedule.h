#pragma once

#include "sources/CalendarLessonStore.h"

#include <optional>

namespace tavrin::cli {

// Passes the calendar store's lessons on unchanged and keeps what its last load found, so a
// command can explain every event of the day with the very lessons the combined store got.
class RecordingCalendarSchedule final : public LessonScheduleProviding {
public:
    explicit RecordingCalendarSchedule(std::shared_ptr<CalendarLessonStore> store);

    QCoro::Task<LessonsResult> lessonsForToday() override;

    // The last successful load; nothing before one.
    const std::optional<CalendarLessonStore::DayReading>& lastReading() const {
        return lastReading_;
    }

private:
    std::shared_ptr<CalendarLessonStore> store_;
    std::optional<CalendarLessonStore::DayReading> lastReading_;
};

} // namespace tavrin::cli
