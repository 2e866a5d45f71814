#include "platform/shortcuts/GlobalShortcutFactory.h"

#include "platform/shortcuts/linux/PortalGlobalShortcut.h"
#include "platform/shortcuts/linux/X11KeyGrab.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QGuiApplication>

namespace tavrin {

namespace {

// A desktop that takes no global shortcut from an application.
class NoGlobalShortcuts final : public GlobalShortcutRegistering {
public:
    explicit NoGlobalShortcuts(QString reason)
        : reason_(std::move(reason)) {}
    void setShortcut(const QString& keys, std::function<void()>, Settled settled) override {
        settled(keys.isEmpty() ? Result() : Result(std::unexpected(reason_)));
    }

private:
    QString reason_;
};

} // namespace

std::unique_ptr<GlobalShortcutRegistering> GlobalShortcutFactory::create() {
    // In a Wayland session an X11 grab (through XWayland) would hear only the keys typed into
    // X11 windows: it is no shortcut of the desktop.
    const bool waylandSession = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                                qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland";
    std::unique_ptr<GlobalShortcutRegistering> fallback;
    if (auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        x11 && x11->connection() && !waylandSession)
        fallback = std::make_unique<X11KeyGrab>(x11->connection());
    else
        fallback = std::make_unique<NoGlobalShortcuts>(
            waylandSession
                ? QStringLiteral(QT_TRANSLATE_NOOP(
                      "GlobalShortcut",
                      "this desktop (Wayland) lets no application take a shortcut of its own"))
                : QStringLiteral(QT_TRANSLATE_NOOP(
                      "GlobalShortcut",
                      "this desktop lets no application take a shortcut of its own")));
    // The desktop's portal first: it is asked in the background, and answers for the keys
    // only once it has said whether it offers shortcuts.
    return std::make_unique<PortalGlobalShortcut>(QDBusConnection::sessionBus(),
                                                  std::move(fallback));
}

} // namespace tavrin
