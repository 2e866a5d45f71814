#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tavrin {

// Where a banner is placed on the screen.
enum class NotificationPosition { center, top, bottom, topLeft, topRight, bottomLeft, bottomRight };

QString rawValue(NotificationPosition position);
QString label(NotificationPosition position);
std::optional<NotificationPosition> notificationPositionFromRawValue(const QString& raw);
const QList<NotificationPosition>& allNotificationPositions();

} // namespace tavrin
