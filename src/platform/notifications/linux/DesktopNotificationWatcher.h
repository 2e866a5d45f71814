#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace tavrin {

// Follows what the notification service reports about one of its notifications: an invoked
// action or the notification's closing (org.freedesktop.Notifications ActionInvoked and
// NotificationClosed). Created before the notification is shown, so that no report is missed;
// reports about other notifications are ignored.
class DesktopNotificationWatcher : public QObject {
    Q_OBJECT

public:
    explicit DesktopNotificationWatcher(QDBusConnection bus, QObject* parent = nullptr);

    // The notification to follow; a report that came before this call still counts.
    void follow(quint32 id);

signals:
    // The action with this key was invoked on the followed notification.
    void actionInvoked(const QString& key);
    // The followed notification was closed (expired, dismissed or closed by a call).
    void closed();

private slots:
    void onActionInvoked(uint id, const QString& key);
    void onNotificationClosed(uint id, uint reason);

private:
    struct Report {
        uint id;
        std::optional<QString> actionKey; // none: the closing
    };
    void deliver(const Report& report);

    std::optional<quint32> id_;
    QList<Report> early_;
};

} // namespace tavrin
