#include "platform/credentials/CalDavPasswordsFactory.h"

namespace tavrin {

namespace {

// A build without a keyring: every lookup says so, and nothing is stored.
class NoKeyring final : public CalDavPasswords {
public:
    void password(const QString&, std::function<void(const Lookup&)> done) override {
        done(std::unexpected(reason));
    }
    void store(const QString&, const QString&, std::function<void(const Change&)> done) override {
        done(std::unexpected(reason));
    }
    void forget(const QString&, std::function<void(const Change&)> done) override {
        done(std::unexpected(reason));
    }

private:
    const QString reason = QStringLiteral("no keyring in this build");
};

} // namespace

std::shared_ptr<CalDavPasswords> makeCalDavPasswords() {
    return std::make_shared<NoKeyring>();
}

} // namespace tavrin
