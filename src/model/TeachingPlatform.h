#pragma once

#include "model/Error.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <expected>
#include <optional>

namespace tavrin {

enum class TeachingPlatform { onlineLesson, lingoAce, microsoftTeams, zoom, googleMeet };

// The raw value is also the name shown to the teacher.
QString rawValue(TeachingPlatform platform);
QString displayName(TeachingPlatform platform);
std::optional<TeachingPlatform> teachingPlatformFromRawValue(const QString& raw);
const QList<TeachingPlatform>& allTeachingPlatforms();

// JSON form: a single string holding the raw value.
QJsonValue toJson(TeachingPlatform platform);
std::expected<TeachingPlatform, Error> teachingPlatformFromJson(const QJsonValue& value);

size_t qHash(TeachingPlatform platform, size_t seed = 0);

} // namespace tavrin
