/*
 * Gives lesson states and action priorities their fixed text names, and finds a state again by
 * comparing text with those same names, so each state's spelling stands in one place.
 */
#include "model/LessonState.h"

namespace tavrin {

QString rawValue(LessonState state) {
    switch (state) {
    case LessonState::scheduled:
        return QStringLiteral("scheduled");
    case LessonState::wrapUp:
        return QStringLiteral("wrapUp");
    case LessonState::prepare:
        return QStringLiteral("prepare");
    case LessonState::oneMinuteWarning:
        return QStringLiteral("oneMinuteWarning");
    case LessonState::joinPlatform:
        return QStringLiteral("joinPlatform");
    case LessonState::startNow:
        return QStringLiteral("startNow");
    case LessonState::teaching:
        return QStringLiteral("teaching");
    case LessonState::feedback:
        return QStringLiteral("feedback");
    case LessonState::completed:
        return QStringLiteral("completed");
    }
    // Reached only by a value outside the enumeration. Without a default label, compilers can warn
    // when a new state has no case.
    return {};
}

// Built on the first call and shared afterwards. A state left out here still has a name, but
// lessonStateFromRawValue() cannot find it.
const QList<LessonState>& allLessonStates() {
    static const QList<LessonState> all{
        LessonState::scheduled,        LessonState::wrapUp,       LessonState::prepare,
        LessonState::oneMinuteWarning, LessonState::joinPlatform, LessonState::startNow,
        LessonState::teaching,         LessonState::feedback,     LessonState::completed};
    return all;
}

// The match is exact and case-sensitive: "wrapUp" is found at the second entry, while "wrapup" and
// empty text give nothing.
std::optional<LessonState> lessonStateFromRawValue(const QString& raw) {
    for (LessonState state : allLessonStates()) {
        if (rawValue(state) == raw)
            return state;
    }
    return std::nullopt;
}

QString priorityName(TeachingActionPriority priority) {
    switch (priority) {
    case TeachingActionPriority::calm:
        return QStringLiteral("calm");
    case TeachingActionPriority::attention:
        return QStringLiteral("attention");
    case TeachingActionPriority::urgent:
        return QStringLiteral("urgent");
    }
    return {};
}

} // namespace tavrin
