#include "platform/tray/TrayHostRestarts.h"

#include <QDBusConnection>

namespace tavrin {

TrayHostRestarts::TrayHostRestarts(std::function<void()> onRestart, QObject* parent)
    : QObject(parent)
    , watcher_(QStringLiteral("org.kde.StatusNotifierWatcher"), QDBusConnection::sessionBus(),
               QDBusServiceWatcher::WatchForRegistration)
    , onRestart_(std::move(onRestart)) {
    connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        if (onRestart_)
            onRestart_();
    });
}

} // namespace tavrin
