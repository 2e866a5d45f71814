#pragma once

#include "model/TeachingPlatform.h"

#include <QHash>
#include <QUuid>

namespace tavrin {

// Lead times (seconds) that shape the minutes around a lesson on one platform.
struct PlatformProfile {
    QUuid id;
    TeachingPlatform platform = TeachingPlatform::onlineLesson;
    double joinEarlyTime = 0;
    double wrapUpLeadTime = 0;
    double finishUpLeadTime = 0;
    double preparationLeadTime = 0;

    bool operator==(const PlatformProfile&) const = default;

    // Built once per process on first use, each profile with a fresh random id.
    static const QHash<TeachingPlatform, PlatformProfile>& defaults();
};

} // namespace tavrin
