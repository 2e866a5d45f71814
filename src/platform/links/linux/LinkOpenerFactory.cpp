/*
 * Supplies the Linux implementations behind the two link interfaces, with a new object at each
 * call and the session's folders read when schemeHandlers is called.
 */
#include "platform/links/LinkOpenerFactory.h"

#include "platform/links/linux/XdgLinkOpener.h"
#include "platform/links/linux/XdgSchemeHandlers.h"

namespace tavrin {

std::shared_ptr<LinkOpening> LinkOpenerFactory::create() {
    return std::make_shared<XdgLinkOpener>();
}

std::shared_ptr<SchemeHandlerProviding> LinkOpenerFactory::schemeHandlers() {
    return std::make_shared<XdgSchemeHandlers>(XdgSchemeHandlers::ofThisSession());
}

} // namespace tavrin
