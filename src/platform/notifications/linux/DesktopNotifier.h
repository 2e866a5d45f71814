#pragma once

#include "model/DateProviding.h"
#include "model/Error.h"
#include "monitoring/UserNotificationCenter.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QVariantMap>
#include <expected>
#include <memory>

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

    // clock: the now from which a start-now notification's lifetime is measured.
    DesktopNotifier(QDBusConnection bus, std::shared_ptr<const DateProviding> clock);

    // Whether a notification service is on the bus or the bus can start one; fails when the
    // bus cannot be asked.
    QCoro::Task<std::expected<bool, Error>> serviceAvailable();

    // Shows the request's content now: title as summary, body (escaped when the service reads
    // markup), the default sound, the category, critical urgency for the start-now kind, and
    // Join when the content has a link that is safe to open and the service lists "actions",
    // and the lifetime of expireTimeout.
    // Yields the service's notification id; fails when no notification service answers.
    QCoro::Task<std::expected<Shown, Error>> notify(NotificationRequest request);

    // Closes the notification with this id (CloseNotification); fails when no service answers.
    QCoro::Task<std::expected<void, Error>> close(quint32 id);

    // The actions list of Notify: Join twice (default and button) or none.
    static QStringList actions(const NotificationRequest& request, const QStringList& capabilities);

    // The hints of a request's notification (sound-name or suppress-sound, category, urgency).
    static QVariantMap hints(const NotificationRequest& request);
    // The expire_timeout of Notify in milliseconds: for the start-now kind, until the start its
    // identifier names (at least 1: 0 would keep it for ever); -1 (the server's choice) for
    // the other kinds and for an identifier without a start.
    static qint32 expireTimeout(const NotificationRequest& request, Date now);
    // Escapes & < > so that a markup-reading service shows the text as it is.
    static QString escapeMarkup(const QString& text);

private:
    QDBusConnection bus_;
    std::shared_ptr<const DateProviding> clock_;
};

} // namespace tavrin
