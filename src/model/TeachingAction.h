/*
 * Carries one moment's advice as a plain value from the workflow engine to the driver and the
 * notification presenter.
 */
#pragma once

#include "model/Date.h"
#include "model/Lesson.h"
#include "model/LessonState.h"

#include <optional>

namespace tavrin {

// What the teacher should do at one moment.
struct TeachingAction {
    LessonState state = LessonState::scheduled;
    std::optional<Lesson> lesson;
    std::optional<Lesson> nextLesson;
    QString message;
    TeachingActionPriority priority = TeachingActionPriority::calm;
    Date effectiveDate;
    // Empty when no transition is known; the debug countdown then reads None.
    std::optional<Date> nextTransitionDate;

    bool operator==(const TeachingAction&) const = default;

    static TeachingAction idle(Date now, const std::optional<Lesson>& nextLesson);
};

} // namespace tavrin
