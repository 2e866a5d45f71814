#pragma once

#include "monitoring/GlobalShortcutRegistering.h"

#include <memory>

namespace tavrin {

// Picks how this desktop takes a global shortcut from an application, once a graphical
// application object exists.
class GlobalShortcutFactory {
public:
    // On Linux: the desktop's GlobalShortcuts portal where it offers one
    // (PortalGlobalShortcut), else a key grab on the X server (X11KeyGrab) in an X11 session,
    // else none, with the reason to show.
    static std::unique_ptr<GlobalShortcutRegistering> create();
};

} // namespace tavrin
