#pragma once

#include <QString>
#include <optional>

namespace tavrin {

// The tray host of the desktop session, if one runs: "StatusNotifierItem" (KDE, GNOME with the
// AppIndicator extension, any StatusNotifierWatcher) or "XEmbed" (Xfce and other X11 trays).
// Asked again on every call; a StatusNotifierItem host wins when both run, as it does in Qt.
std::optional<QString> runningTrayHost();

} // namespace tavrin
