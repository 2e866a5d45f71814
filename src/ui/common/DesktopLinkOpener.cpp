/*
 * Hands the link to the desktop and reports the outcome through done, if given, before open
 * returns.
 */
#include "ui/common/DesktopLinkOpener.h"

#include <QDesktopServices>

namespace tavrin {

void DesktopLinkOpener::open(const QUrl& url, Done done) {
    const bool opened = QDesktopServices::openUrl(url);
    if (!done)
        return;
    if (opened)
        done({});
    else
        done(std::unexpected(noHandler));
}

} // namespace tavrin
