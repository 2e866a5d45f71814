#include "platform/shortcuts/GlobalShortcutFactory.h"

#include "platform/shortcuts/linux/X11KeyGrab.h"

#include <QGuiApplication>

namespace tavrin {

namespace {

// A desktop that takes no global shortcut from an application.
class NoGlobalShortcuts final : public GlobalShortcutRegistering {
public:
    explicit NoGlobalShortcuts(QString reason)
        : reason_(std::move(reason)) {}
    QString unavailableReason() const override { return reason_; }
    Result setShortcut(const QString&, std::function<void()>) override { return {}; }

private:
    QString reason_;
};

} // namespace

std::unique_ptr<GlobalShortcutRegistering> GlobalShortcutFactory::create() {
    // In a Wayland session an X11 grab (through XWayland) would hear only the keys typed into
    // X11 windows: it is no shortcut of the desktop.
    const bool waylandSession = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                                qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland";
    if (auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        x11 && x11->connection() && !waylandSession)
        return std::make_unique<X11KeyGrab>(x11->connection());
    return std::make_unique<NoGlobalShortcuts>(
        QStringLiteral("this desktop (Wayland) lets no application take a shortcut of its own"));
}

} // namespace tavrin
