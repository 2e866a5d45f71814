#pragma once

#include "monitoring/LinkOpening.h"

namespace tavrin {

// Opens links through QDesktopServices (xdg-open or the desktop portal on Linux).
class DesktopLinkOpener final : public LinkOpening {
public:
    void open(const QUrl& url) override;
};

} // namespace tavrin
