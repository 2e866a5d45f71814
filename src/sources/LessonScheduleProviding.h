#pragma once

#include "model/Error.h"
#include "model/Lesson.h"

#include <QCoroTask>
#include <QList>
#include <expected>
#include <optional>

namespace tavrin {

using LessonsResult = std::expected<QList<Lesson>, Error>;

// Any source of today's lessons.
class LessonScheduleProviding {
public:
    virtual ~LessonScheduleProviding() = default;
    virtual QCoro::Task<LessonsResult> lessonsForToday() = 0;
    // Today's lessons that can be given at once, without reading any calendar (the manual
    // ones), for a driver whose first load still reads; none where every lesson needs a read.
    virtual std::optional<QList<Lesson>> lessonsAtHand() { return std::nullopt; }
};

} // namespace tavrin
