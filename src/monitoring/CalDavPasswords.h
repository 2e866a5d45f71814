#pragma once

#include <QString>
#include <expected>
#include <functional>
#include <optional>

namespace tavrin {

// The passwords of CalDAV accounts, kept in the desktop's keyring (the Secret Service, or
// KWallet where that is the keyring) and never in Tavrin's files, log or output. An account is
// named by calDavAccountKey() of any of its stored locations. Each callback is called exactly
// once, on the GUI thread, possibly before the call returns; a keyring that is missing, locked
// or refusing answers with its reason in a few plain words.
class CalDavPasswords {
public:
    // The stored password, or nullopt when none is stored for the account.
    using Lookup = std::expected<std::optional<QString>, QString>;
    using Change = std::expected<void, QString>;

    virtual ~CalDavPasswords() = default;
    virtual void password(const QString& account, std::function<void(const Lookup&)> done) = 0;
    virtual void store(const QString& account, const QString& password,
                       std::function<void(const Change&)> done) = 0;
    // Forgetting an account with no stored password succeeds.
    virtual void forget(const QString& account, std::function<void(const Change&)> done) = 0;
};

// The account a stored "caldav://" or "caldavs://" location belongs to:
// "caldavs://user@host[:port]" (scheme and host lower-case, no path), the same for every
// calendar of the account; empty for any other location.
QString calDavAccountKey(const QString& location);

} // namespace tavrin
