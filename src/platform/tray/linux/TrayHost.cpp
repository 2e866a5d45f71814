#include "platform/tray/TrayHost.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSystemTrayIcon>

namespace tavrin {

std::optional<QString> runningTrayHost() {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return std::nullopt;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const bool watcher =
        bus.isConnected() && bus.interface() &&
        bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
    return watcher ? QStringLiteral("StatusNotifierItem") : QStringLiteral("XEmbed");
}

} // namespace tavrin
