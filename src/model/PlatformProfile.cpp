/*
 * Builds the default lead times for each teaching platform.
 */
#include "model/PlatformProfile.h"

namespace tavrin {

const QHash<TeachingPlatform, PlatformProfile>& PlatformProfile::defaults() {
    static const QHash<TeachingPlatform, PlatformProfile> table = [] {
        QHash<TeachingPlatform, PlatformProfile> built;
        for (TeachingPlatform platform : allTeachingPlatforms()) {
            const double join = platform == TeachingPlatform::microsoftTeams ? 60 : 30;
            // Positional values follow the struct's order: join early, wrap up 360, finish up 60,
            // preparation 240. Swapping two would still compile.
            built.insert(platform,
                         PlatformProfile{QUuid::createUuid(), platform, join, 360, 60, 240});
        }
        return built;
    }();
    return table;
}

} // namespace tavrin
