#pragma once

#include "monitoring/LinkOpening.h"

namespace tavrin {

// Opens links through QDesktopServices (xdg-open or the desktop portal on Linux), which says
// at once whether it found a handler.
class DesktopLinkOpener final : public LinkOpening {
public:
    static inline const QString noHandler =
        QStringLiteral(QT_TRANSLATE_NOOP("LinkOpening", "no application opens it"));

    void open(const QUrl& url, Done done) override;
};

} // namespace tavrin
