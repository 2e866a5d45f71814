/*
 * Subscribes to the notification service's signals at once and turns those about one id into Qt
 * signals. Until follow() supplies the id, reports wait in early_; afterwards deliver() compares
 * each with it.
 */
#include "platform/notifications/linux/DesktopNotificationWatcher.h"

#include "platform/notifications/linux/DesktopNotifier.h"

namespace tavrin {

namespace {

const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");

} // namespace

DesktopNotificationWatcher::DesktopNotificationWatcher(QDBusConnection bus, QObject* parent)
    : QObject(parent) {
    // SLOT() names are matched at run time, so renaming a slot or changing its parameters breaks
    // the subscription without a compile error.
    bus.connect(QString(), objectPath, DesktopNotifier::serviceName,
                QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint, QString)));
    bus.connect(QString(), objectPath, DesktopNotifier::serviceName,
                QStringLiteral("NotificationClosed"), this, SLOT(onNotificationClosed(uint, uint)));
}

void DesktopNotificationWatcher::follow(quint32 id) {
    // The id has to be set first, or deliver() would queue the reports again. Signals can be
    // emitted from within this call, so listeners must be connected before it.
    id_ = id;
    for (const Report& report : std::exchange(early_, {}))
        deliver(report);
}

void DesktopNotificationWatcher::onActionInvoked(uint id, const QString& key) {
    deliver({id, key});
}

void DesktopNotificationWatcher::onNotificationClosed(uint id, uint) {
    deliver({id, std::nullopt});
}

void DesktopNotificationWatcher::deliver(const Report& report) {
    if (!id_) {
        early_.append(report);
        return;
    }
    if (report.id != *id_)
        return;
    if (report.actionKey)
        emit actionInvoked(*report.actionKey);
    else
        emit closed();
}

} // namespace tavrin
