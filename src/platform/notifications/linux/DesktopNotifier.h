#pragma once

#include "model/Error.h"
#include "monitoring/UserNotificationCenter.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QVariantMap>
#include <expected>

namespace tavrin {

// Shows desktop notifications through the freedesktop notification service
// (org.freedesktop.Notifications) on one bus.
class DesktopNotifier {
public:
    static inline const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString applicationName = QStringLiteral("Tavrin");

    explicit DesktopNotifier(QDBusConnection bus);

    // Whether a notification service is on the bus or the bus can start one; fails when the
    // bus cannot be asked.
    QCoro::Task<std::expected<bool, Error>> serviceAvailable();

    // Shows the request's content now: title as summary, body (escaped when the service reads
    // markup), the default sound, the category, and critical urgency for the start-now kind.
    // Yields the service's notification id; fails when no notification service answers.
    QCoro::Task<std::expected<quint32, Error>> notify(NotificationRequest request);

    // The hints of a request's notification (sound-name or suppress-sound, category, urgency).
    static QVariantMap hints(const NotificationRequest& request);
    // Escapes & < > so that a markup-reading service shows the text as it is.
    static QString escapeMarkup(const QString& text);

private:
    QDBusConnection bus_;
};

} // namespace tavrin
