#pragma once
#include "monitoring/CalDavPasswords.h"
#include <memory>
namespace tavrin {
// The desktop's keyring of CalDAV passwords (the Secret Service, or KWallet).
std::shared_ptr<CalDavPasswords> makeCalDavPasswords();
} // namespace tavrin
