#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tavrin {

enum class LessonState {
    scheduled,
    wrapUp,
    prepare,
    oneMinuteWarning,
    joinPlatform,
    startNow,
    teaching,
    feedback,
    completed
};

QString rawValue(LessonState state);
std::optional<LessonState> lessonStateFromRawValue(const QString& raw);
const QList<LessonState>& allLessonStates();

enum class TeachingActionPriority { calm, attention, urgent };

// "calm", "attention" or "urgent": the name used in JSON output.
QString priorityName(TeachingActionPriority priority);

} // namespace tavrin
