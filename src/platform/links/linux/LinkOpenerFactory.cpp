#include "platform/links/LinkOpenerFactory.h"

#include "platform/links/linux/XdgLinkOpener.h"

namespace tavrin {

std::shared_ptr<LinkOpening> LinkOpenerFactory::create() {
    return std::make_shared<XdgLinkOpener>();
}

} // namespace tavrin
