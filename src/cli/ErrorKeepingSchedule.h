#pragma once

#include "sources/LessonScheduleProviding.h"

#include <memory>
#include <optional>

namespace tavrin::cli {

// Passes the lessons through and keeps the last error, so a failed first load can be explained
// on stderr.
class ErrorKeepingSchedule final : public LessonScheduleProviding {
public:
    explicit ErrorKeepingSchedule(std::shared_ptr<LessonScheduleProviding> schedule)
        : schedule_(std::move(schedule)) {}

    QCoro::Task<LessonsResult> lessonsForToday() override {
        LessonsResult result = co_await schedule_->lessonsForToday();
        if (!result)
            lastError = result.error();
        co_return result;
    }

    std::optional<Error> lastError;

private:
    std::shared_ptr<LessonScheduleProviding> schedule_;
};

} // namespace tavrin::cli
