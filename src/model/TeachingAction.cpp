/*
 * Builds the action for times when no lesson needs anything.
 */
#include "model/TeachingAction.h"

namespace tavrin {

TeachingAction TeachingAction::idle(Date now, const std::optional<Lesson>& nextLesson) {
    TeachingAction action;
    action.state = LessonState::scheduled;
    action.nextLesson = nextLesson;
    action.priority = TeachingActionPriority::calm;
    action.effectiveDate = now;
    // Without a next lesson no transition date is assigned; with one, the date lies wrapUpLeadTime
    // before its start.
    if (nextLesson) {
        action.message = QStringLiteral("Next: ") + nextLesson->studentName;
        action.nextTransitionDate = nextLesson->startTime - nextLesson->profile.wrapUpLeadTime;
    } else {
        action.message = QStringLiteral("No lessons remaining");
    }
    return action;
}

} // namespace tavrin
