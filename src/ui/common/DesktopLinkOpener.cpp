/*
 * Passes the desktop the URL that JoinLink::accepted returns, and does nothing when it returns
 * none.
 */
#include "ui/common/DesktopLinkOpener.h"

#include "model/JoinLink.h"

#include <QDesktopServices>

namespace tavrin {

void DesktopLinkOpener::open(const QUrl& url) {
    if (const auto safe = JoinLink::accepted(url))
        QDesktopServices::openUrl(*safe);
}

} // namespace tavrin
