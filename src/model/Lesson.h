#pragma once

#include "model/Date.h"
#include "model/PlatformProfile.h"

#include <QString>
#include <QUuid>

namespace tavrin {

struct Lesson {
    QUuid id;
    QString studentName;
    TeachingPlatform platform = TeachingPlatform::onlineLesson;
    Date startTime;
    double duration = 0;
    PlatformProfile profile;

    Date endTime() const { return startTime + duration; }
    bool operator==(const Lesson&) const = default;
};

} // namespace tavrin
