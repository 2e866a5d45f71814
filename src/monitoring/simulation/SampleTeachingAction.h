#pragma once

#include "model/TeachingAction.h"

#include <QString>
#include <QUrl>
#include <optional>

namespace tavrin {

// The lessons a sample action is about.
struct SampleLessons {
    QString student = QStringLiteral("Anna");
    // The lesson after the one in progress, for the wrap-up state.
    QString nextStudent = QStringLiteral("Ben");
    TeachingPlatform platform = TeachingPlatform::zoom;
    // The meeting link of every sample lesson.
    std::optional<QUrl> joinURL{};
};

// The engine's action in state at now, for made-up lessons placed so that the state holds
// (half-hour bookings with the platform's default profile); the states the engine does not
// reach by itself take the teaching action's lessons. What `tavrin-cli banner` and the user
// manual's pictures show.
TeachingAction sampleTeachingAction(LessonState state, const SampleLessons& lessons, Date now);

} // namespace tavrin
