#pragma once

#include "sources/LessonScheduleProviding.h"

namespace tavrin {

// A fixed list of lessons, returned unchanged and in order; never fails.
class StaticLessonScheduleStore final : public LessonScheduleProviding {
public:
    explicit StaticLessonScheduleStore(QList<Lesson> lessons)
        : lessons_(std::move(lessons)) {}

    QCoro::Task<LessonsResult> lessonsForToday() override;

private:
    const QList<Lesson> lessons_;
};

} // namespace tavrin
