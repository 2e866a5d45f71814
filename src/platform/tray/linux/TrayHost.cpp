/*
 * Looks for a tray host in two places: on the session bus, for a StatusNotifierWatcher that
 * reports a host, and then on the X server, for an owner of a tray selection. The second is asked
 * only when the first says no. A failure on the way counts as no host of that kind, and the calls
 * block the calling thread.
 */
#include "platform/tray/TrayHost.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace tavrin {

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
// A watcher answers at once; one that hangs must not hold up the GUI thread for long.
constexpr int watcherTimeoutMilliseconds = 500;

bool statusNotifierHostRegistered() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Checked first, because a call to a name without an owner could make the bus start a service
    // for it.
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(watcherService))
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        watcherService, QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << watcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = bus.call(get, QDBus::Block, watcherTimeoutMilliseconds);
    // Get answers with a variant, so the value is unwrapped twice before it is read as a bool. A
    // timeout arrives as an error message and gives false.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().first().value<QDBusVariant>().variant().toBool();
}

struct FreeDeleter {
    // xcb allocates replies with malloc and leaves them to the caller, so delete would be wrong.
    void operator()(void* reply) const { std::free(reply); }
};

bool xembedTrayRunning() {
    // Null unless Qt runs on X11, so a native Wayland session ends with false below.
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
    for (int screen = 0; screen < screens; ++screen) {
        // Each screen has a selection of its own: two screens give _NET_SYSTEM_TRAY_S0 and
        // _NET_SYSTEM_TRAY_S1.
        const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen);
        const std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> atom(xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()),
            nullptr));
        if (!atom)
            continue;
        const std::unique_ptr<xcb_get_selection_owner_reply_t, FreeDeleter> owner(
            xcb_get_selection_owner_reply(
                connection, xcb_get_selection_owner(connection, atom->atom), nullptr));
        // The atom is created when missing, so the absence of a tray shows here, as a selection
        // without an owner.
        if (owner && owner->owner != XCB_NONE)
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> runningTrayHost() {
    if (statusNotifierHostRegistered())
        return QStringLiteral("StatusNotifierItem");
    if (xembedTrayRunning())
        return QStringLiteral("XEmbed");
    return std::nullopt;
}

} // namespace tavrin
