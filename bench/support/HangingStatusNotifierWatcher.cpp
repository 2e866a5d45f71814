/*
 * Puts an object and then the watcher's service name on the given connection, and counts the calls
 * that arrive without replying to them.
 */
#include "HangingStatusNotifierWatcher.h"

#include <QDBusMessage>

namespace tavrin::bench {

namespace {

const QString service = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString path = QStringLiteral("/StatusNotifierWatcher");

} // namespace

HangingStatusNotifierWatcher::HangingStatusNotifierWatcher(QDBusConnection connection)
    : connection_(connection) {
    onTheBus_ =
        connection_.registerVirtualObject(path, this) && connection_.registerService(service);
}

HangingStatusNotifierWatcher::~HangingStatusNotifierWatcher() {
    connection_.unregisterService(service);
    connection_.unregisterObject(path);
}

QString HangingStatusNotifierWatcher::introspect(const QString&) const {
    return {};
}

// Called on the bus's own thread.
bool HangingStatusNotifierWatcher::handleMessage(const QDBusMessage&, const QDBusConnection&) {
    // Returning true marks the message as handled, so Qt sends no error reply and the caller is
    // left waiting.
    calls_.fetchAndAddRelaxed(1);
    return true;
}

} // namespace tavrin::bench
