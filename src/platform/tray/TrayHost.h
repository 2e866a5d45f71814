#pragma once

#include <QString>
#include <optional>

namespace tavrin {

// The tray host of the desktop session, if one runs: "StatusNotifierItem" (KDE, GNOME with the
// AppIndicator extension: a StatusNotifierWatcher with a host registered) or "XEmbed" (Xfce and
// other X11 trays: an owner of the system tray selection). A StatusNotifierItem host wins when
// both run, as it does in Qt. Asked afresh on every call, without Qt's tray code, which decides
// once per process.
std::optional<QString> runningTrayHost();

} // namespace tavrin
