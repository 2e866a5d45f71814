#pragma once

#include "monitoring/LinkOpening.h"

namespace tavrin {

// Opens links with xdg-open, for processes without a graphical application object (the backup
// notification's process). The link is one argument of its own; no shell is involved.
class XdgLinkOpener final : public LinkOpening {
public:
    void open(const QUrl& url) override;
};

} // namespace tavrin
