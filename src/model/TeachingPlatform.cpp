/*
 * Ties each teaching platform to one fixed English string and derives the JSON form, the reverse
 * lookup and the hash from it. rawValue() is the source: the lookup walks allTeachingPlatforms()
 * and compares strings. A new enumerator therefore needs both a case in the switch and an entry in
 * the list, or its stored values cannot be read back.
 */
#include "model/TeachingPlatform.h"

#include <QCoreApplication>
#include <QHashFunctions>

namespace tavrin {

QString rawValue(TeachingPlatform platform) {
    switch (platform) {
    case TeachingPlatform::onlineLesson:
        return QStringLiteral("Online Lesson");
    case TeachingPlatform::lingoAce:
        return QStringLiteral("LingoAce");
    case TeachingPlatform::microsoftTeams:
        return QStringLiteral("Microsoft Teams");
    case TeachingPlatform::zoom:
        return QStringLiteral("Zoom");
    case TeachingPlatform::googleMeet:
        return QStringLiteral("Google Meet");
    }
    // Reached by a value outside the enumeration; without a default label the compiler can warn
    // when an enumerator has no case.
    return {};
}

QString displayName(TeachingPlatform platform) {
    // The services' names are their own in every language.
    if (platform == TeachingPlatform::onlineLesson)
        return QCoreApplication::translate("TeachingPlatform", "Online Lesson");
    return rawValue(platform);
}

const QList<TeachingPlatform>& allTeachingPlatforms() {
    static const QList<TeachingPlatform> all{
        TeachingPlatform::onlineLesson, TeachingPlatform::lingoAce,
        TeachingPlatform::microsoftTeams, TeachingPlatform::zoom, TeachingPlatform::googleMeet};
    return all;
}

std::optional<TeachingPlatform> teachingPlatformFromRawValue(const QString& raw) {
    for (TeachingPlatform platform : allTeachingPlatforms()) {
        // The match is exact, case included: "Zoom" is found, "zoom" is not.
        if (rawValue(platform) == raw)
            return platform;
    }
    return std::nullopt;
}

QJsonValue toJson(TeachingPlatform platform) {
    return QJsonValue(rawValue(platform));
}

std::expected<TeachingPlatform, Error> teachingPlatformFromJson(const QJsonValue& value) {
    // Checked first because toString() turns a number or null into an empty string, and the
    // message below would then name no value.
    if (!value.isString())
        return std::unexpected(
            Error(QStringLiteral("Expected a platform string."), Error::Kind::dataCorrupted));
    if (auto platform = teachingPlatformFromRawValue(value.toString()))
        return *platform;
    return std::unexpected(
        Error(QStringLiteral("Cannot initialize TeachingPlatform from invalid String value %1")
                  .arg(value.toString()),
              Error::Kind::dataCorrupted));
}

size_t qHash(TeachingPlatform platform, size_t seed) {
    return ::qHash(rawValue(platform), seed);
}

} // namespace tavrin
