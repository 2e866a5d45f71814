#pragma once

#include <QString>

namespace tavrin {

// Registers the tray app to start at login. On Linux: the XDG autostart entry
// $XDG_CONFIG_HOME/autostart/tavrin.desktop, written on true and deleted on false.
// Failures are silent.
class LaunchAtLogin {
public:
    virtual ~LaunchAtLogin() = default;
    virtual void configure(bool enabled);

    // The autostart entry's path and the executable it starts; overridable for tests.
    static QString defaultEntryPath();
    static QString defaultExecutablePath();
};

} // namespace tavrin
