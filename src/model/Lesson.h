#pragma once

#include "model/Date.h"
#include "model/PlatformProfile.h"

#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

namespace tavrin {

struct Lesson {
    QUuid id;
    QString studentName;
    TeachingPlatform platform = TeachingPlatform::onlineLesson;
    Date startTime;
    double duration = 0;
    PlatformProfile profile;
    // The meeting link, already checked safe to open (JoinLink); no part of the lesson's
    // identity or of de-duplication.
    std::optional<QUrl> joinURL{};

    Date endTime() const { return startTime + duration; }
    bool operator==(const Lesson&) const = default;
};

} // namespace tavrin
