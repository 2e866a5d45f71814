#pragma once

#include <QDBusConnection>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class StatusNotifierHostWatch;

// The tray host of the desktop session, if one runs: "StatusNotifierItem" (KDE, GNOME with the
// AppIndicator extension: a StatusNotifierWatcher with a host registered) or "XEmbed" (Xfce and
// other X11 trays: an owner of the system tray selection). A StatusNotifierItem host wins when
// both run, as it does in Qt. Followed without Qt's tray code, which decides once per process,
// and without ever waiting for the session bus.
class TrayHost final {
public:
    // Asks the StatusNotifierWatcher at once.
    explicit TrayHost(QDBusConnection bus);
    ~TrayHost();

    // Returns at once: the last answer of the StatusNotifierWatcher (kept current by its
    // signals, and asked again in the background only after a question it left unanswered),
    // else the X11 tray selection's owner.
    std::optional<QString> running();

    // Called when a StatusNotifierItem host registers: running() says so from then on. A host
    // that goes shows only in running(), so that a panel that restarts (its watcher gone and
    // back within moments) is not taken for a tray that went away.
    void setOnStatusNotifierHostAppeared(std::function<void()> onAppeared);

private:
    std::unique_ptr<StatusNotifierHostWatch> statusNotifier_;
    std::function<void()> onAppeared_;
    // Whether the application was found to have no X11 display (so no XEmbed tray).
    bool withoutX11_ = false;
};

} // namespace tavrin
