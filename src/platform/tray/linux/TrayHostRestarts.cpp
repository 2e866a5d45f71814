/*
 * Subscribes on the session bus to the watcher's StatusNotifierHostRegistered signal and calls the
 * given function whenever it arrives, for as long as the object lives.
 */
#include "platform/tray/TrayHostRestarts.h"

#include <QDBusConnection>

namespace tavrin {

TrayHostRestarts::TrayHostRestarts(std::function<void()> onRestart, QObject* parent)
    : QObject(parent)
    , onRestart_(std::move(onRestart)) {
    // Any sender: a restarted watcher has a new unique name.
    QDBusConnection::sessionBus().connect(QString(), QStringLiteral("/StatusNotifierWatcher"),
                                          QStringLiteral("org.kde.StatusNotifierWatcher"),
                                          QStringLiteral("StatusNotifierHostRegistered"), this,
                                          SLOT(hostRegistered()));
}

void TrayHostRestarts::hostRegistered() {
    // Calling an empty std::function would throw, so a missing callback is passed over.
    if (onRestart_)
        onRestart_();
}

} // namespace tavrin
