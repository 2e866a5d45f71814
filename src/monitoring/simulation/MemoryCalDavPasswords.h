#pragma once

#include "monitoring/CalDavPasswords.h"

#include <QMap>
#include <QStringList>
#include <optional>

namespace tavrin {

// A keyring in memory, for the tests: it keeps the passwords stored, records the accounts
// forgotten, and answers at once, or with the failure it is told to give.
class MemoryCalDavPasswords final : public CalDavPasswords {
public:
    void password(const QString& account, std::function<void(const Lookup&)> done) override {
        if (failure)
            return done(std::unexpected(*failure));
        done(passwords.contains(account) ? std::optional(passwords.value(account)) : std::nullopt);
    }
    void store(const QString& account, const QString& password,
               std::function<void(const Change&)> done) override {
        if (failure)
            return done(std::unexpected(*failure));
        passwords.insert(account, password);
        done({});
    }
    void forget(const QString& account, std::function<void(const Change&)> done) override {
        if (failure)
            return done(std::unexpected(*failure));
        passwords.remove(account);
        forgotten.append(account);
        done({});
    }

    QMap<QString, QString> passwords;
    QStringList forgotten;
    std::optional<QString> failure;
};

} // namespace tavrin
