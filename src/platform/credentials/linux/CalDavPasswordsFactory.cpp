#include "platform/credentials/CalDavPasswordsFactory.h"

#include "platform/credentials/linux/KeychainCalDavPasswords.h"

namespace tavrin {

std::shared_ptr<CalDavPasswords> makeCalDavPasswords() {
    return std::make_shared<KeychainCalDavPasswords>();
}

} // namespace tavrin
