#pragma once

#include "monitoring/LinkOpening.h"
#include "monitoring/SchemeHandlerProviding.h"

#include <memory>

namespace tavrin {

// Picks how this machine opens links: a way that learns whether a handler took the link.
class LinkOpenerFactory {
public:
    // On Linux: xdg-open, with its exit status awaited (XdgLinkOpener). QDesktopServices would
    // report success as soon as xdg-open started, even when no application then opens the link.
    static std::shared_ptr<LinkOpening> create();
    // What the desktop knows of the applications that take a link scheme. On Linux: the XDG
    // MIME applications database (XdgSchemeHandlers).
    static std::shared_ptr<SchemeHandlerProviding> schemeHandlers();
};

} // namespace tavrin
