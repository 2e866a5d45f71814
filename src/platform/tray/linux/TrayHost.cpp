/*
 * Answers which kind of tray host runs by combining two sources: the remembered state of
 * StatusNotifierHostWatch, and a direct question to the X server about the tray selection. The
 * second is asked only when the first says no.
 */
#include "platform/tray/TrayHost.h"

#include "platform/tray/linux/StatusNotifierHostWatch.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace tavrin {

namespace {

// xcb allocates its replies with malloc, so they are released with free and not with delete.
struct FreeDeleter {
    void operator()(void* reply) const { std::free(reply); }
};

// The X11 display connection; none for a core application (tavrin-cli, a test), which has no
// display to ask, or on another platform (Wayland, offscreen).
xcb_connection_t* x11Connection() {
    const auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const auto* x11 = gui ? gui->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

bool xembedTrayRunning(xcb_connection_t* connection) {
    // Each X screen has a tray selection of its own: _NET_SYSTEM_TRAY_S0 for the first,
    // _NET_SYSTEM_TRAY_S1 for the second.
    const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
    for (int screen = 0; screen < screens; ++screen) {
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
        if (owner && owner->owner != XCB_NONE)
            return true;
    }
    return false;
}

} // namespace

TrayHost::TrayHost(QDBusConnection bus)
    : statusNotifier_(std::make_unique<StatusNotifierHostWatch>(bus)) {
    // TrayHost is no QObject, so the watch also serves as the connection's context. It is owned
    // here, and the connection ends with it.
    QObject::connect(statusNotifier_.get(), &StatusNotifierHostWatch::changed,
                     statusNotifier_.get(), [this] {
                         if (statusNotifier_->hostRegistered() && onAppeared_)
                             onAppeared_();
                     });
}

// Defined where StatusNotifierHostWatch is a complete type, which the unique_ptr needs to delete
// it.
TrayHost::~TrayHost() = default;

// A host that is registered already is not reported; the callback waits for the next change.
void TrayHost::setOnStatusNotifierHostAppeared(std::function<void()> onAppeared) {
    onAppeared_ = std::move(onAppeared);
}

std::optional<QString> TrayHost::running() {
    statusNotifier_->refresh();
    if (statusNotifier_->hostRegistered())
        return QStringLiteral("StatusNotifierItem");
    // The platform does not change while the process runs: without a display it is not asked
    // for one again.
    if (!withoutX11_) {
        xcb_connection_t* connection = x11Connection();
        withoutX11_ = !connection;
        if (connection && xembedTrayRunning(connection))
            return QStringLiteral("XEmbed");
    }
    return std::nullopt;
}

} // namespace tavrin
