/*
 * Starts xdg-open detached with the link JoinLink::accepted() returns, and does nothing when it
 * returns none.
 */
#include "platform/links/linux/XdgLinkOpener.h"

#include "model/JoinLink.h"

#include <QProcess>

namespace tavrin {

void XdgLinkOpener::open(const QUrl& url) {
    if (const auto safe = JoinLink::accepted(url))
        QProcess::startDetached(QStringLiteral("xdg-open"), {safe->toString(QUrl::FullyEncoded)});
}

} // namespace tavrin
