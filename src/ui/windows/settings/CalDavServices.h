#pragma once

#include "monitoring/CalDavAccountFinding.h"
#include "monitoring/CalDavPasswords.h"

#include <memory>

namespace tavrin {

// What the settings window uses for CalDAV accounts: the keyring of their passwords and the
// finder of an account's calendars. Either is null where the environment has none; an account
// is offered only with both.
struct CalDavServices {
    std::shared_ptr<CalDavPasswords> passwords;
    std::shared_ptr<CalDavAccountFinding> accounts;

    bool addsAccounts() const { return passwords && accounts; }
};

} // namespace tavrin
