/*
 * Gathers the diagnostic state into one plain value that can be copied and compared. An empty
 * optional means there is nothing to report, which stays distinct from an empty text.
 */
#pragma once

#include "model/Date.h"
#include "model/LessonState.h"

#include <QString>
#include <optional>

namespace tavrin {

// The system's current diagnostic state as the monitoring driver publishes it.
struct DebugSnapshot {
    Date currentTime;
    std::optional<QString> currentLessonDescription;
    std::optional<QString> nextLessonDescription;
    QString countdownDescription;
    LessonState engineState = LessonState::scheduled;
    std::optional<double> secondsUntilNextEvent;
    std::optional<QString> lastNotificationDescription;
    std::optional<QString> nextNotificationDescription;
    int loadedLessonCount = 0;
    std::optional<QString> lastCalendarReloadDescription;
    QString logPath;

    // Compares every field, currentTime included, so snapshots of different instants are unequal
    // even when nothing else changed.
    bool operator==(const DebugSnapshot&) const = default;
};

} // namespace tavrin
