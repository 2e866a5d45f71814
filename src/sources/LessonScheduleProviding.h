/*
 * Defines the interface for loading today's lessons asynchronously; the awaited result holds
 * either a list, possibly empty, or an error.
 */
#pragma once

#include "model/Error.h"
#include "model/Lesson.h"

#include <QCoroTask>
#include <QList>
#include <expected>

namespace tavrin {

using LessonsResult = std::expected<QList<Lesson>, Error>;

// Any source of today's lessons.
class LessonScheduleProviding {
public:
    virtual ~LessonScheduleProviding() = default;
    virtual QCoro::Task<LessonsResult> lessonsForToday() = 0;
};

} // namespace tavrin
