#pragma once

#include "monitoring/CalDavPasswords.h"

#include <QObject>
#include <chrono>
#include <memory>

namespace QKeychain {
class Job;
}

namespace tavrin {

// CalDAV passwords in the desktop's keyring through QtKeychain, which talks to the Secret
// Service (gnome-keyring, KeePassXC, KDE's ksecretd) or to KWallet, whichever the desktop runs.
// Each password is an item of the service "Tavrin" named by its account key. QtKeychain's
// fallback to a plain-text settings file stays off: without a keyring nothing is stored. A
// keyring that does not answer within the deadline is given up with that reason; its late
// answer is dropped. A change (from Settings) may wait while the keyring asks the teacher to
// unlock it, so it has a longer deadline than a lookup (at each refresh of a calendar).
class KeychainCalDavPasswords final : public CalDavPasswords {
public:
    struct Deadlines {
        std::chrono::milliseconds lookup = std::chrono::seconds(10);
        std::chrono::milliseconds change = std::chrono::minutes(2);
    };
    static inline const QString serviceName = QStringLiteral("Tavrin");

    KeychainCalDavPasswords();
    explicit KeychainCalDavPasswords(Deadlines deadlines);
    ~KeychainCalDavPasswords() override;

    void password(const QString& account, std::function<void(const Lookup&)> done) override;
    void store(const QString& account, const QString& password,
               std::function<void(const Change&)> done) override;
    void forget(const QString& account, std::function<void(const Change&)> done) override;

private:
    // The finished job (no error, or no such entry), else the keyring's reason.
    using Outcome = std::expected<const QKeychain::Job*, QString>;
    // Starts the job and calls answer once: when it finishes, or past deadline with that reason.
    void run(QKeychain::Job* job, std::chrono::milliseconds deadline,
             std::function<void(const Outcome&)> answer);

    Deadlines deadlines_;
    // The receiver of the jobs' and timers' signals: gone with this object, so no answer
    // reaches a callback after it.
    std::unique_ptr<QObject> context_;
};

} // namespace tavrin
