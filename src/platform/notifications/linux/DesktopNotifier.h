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

    // The action keys of Join: "default" (a click on the notification) and a button of its own.
    static inline const QString defaultActionKey = QStringLiteral("default");
    static inline const QString joinActionKey = QStringLiteral("join");

    struct Shown {
        quint32 id = 0;
        // Whether the notification offers Join (a safe link, and a server with actions).
        bool offersJoin = false;
    };

    explicit DesktopNotifier(QDBusConnection bus);

    // Whether a notification service is on the bus or the bus can start one; fails when the
    // bus cannot be asked.
    QCoro::Task<std::expected<bool, Error>> serviceAvailable();

    // Shows the request's content now: title as summary, body (escaped when the service reads
    // markup), the default sound, the category, critical urgency for the start-now kind, and
    // Join when the content has a link that is safe to open and the service lists "actions".
    // Yields the service's notification id; fails when no notification service answers.
    QCoro::Task<std::expected<Shown, Error>> notify(NotificationRequest request);

    // The actions list of Notify: Join twice (default and button) or none.
    static QStringList actions(const NotificationRequest& request, const QStringList& capabilities);

    // The hints of a request's notification (sound-name or suppress-sound, category, urgency).
    static QVariantMap hints(const NotificationRequest& request);
    // Escapes & < > so that a markup-reading service shows the text as it is.
    static QString escapeMarkup(const QString& text);

private:
    QDBusConnection bus_;
};

} // namespace tavrin
