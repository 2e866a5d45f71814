/*
 * Maps each listed teaching platform to a fixed symbol name.
 */
#include "ui/common/PlatformSymbol.h"

namespace tavrin {

QString platformSymbolName(TeachingPlatform platform) {
    switch (platform) {
    case TeachingPlatform::onlineLesson:
        return QStringLiteral("person.crop.rectangle.stack.fill");
    case TeachingPlatform::lingoAce:
        return QStringLiteral("globe.asia.australia.fill");
    case TeachingPlatform::microsoftTeams:
        return QStringLiteral("person.2.wave.2.fill");
    case TeachingPlatform::zoom:
        return QStringLiteral("video.fill");
    case TeachingPlatform::googleMeet:
        return QStringLiteral("bubble.left.and.bubble.right.fill");
    }
    // Reached only by a value outside the cases above; leaving out a default label lets compilers
    // warn when an enumerator has no case.
    return {};
}

} // namespace tavrin
