#pragma once

#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "monitoring/CalDavPasswords.h"

#include <memory>

namespace tavrin {

// Keeps passwords in another keyring and logs what became of each change: "caldav password
// stored account=...", "caldav password forgotten account=...", and "keyring unavailable:
// <reason> account=..." for a keyring that failed any call. The account key holds no secret;
// the password is never logged.
class LoggingCalDavPasswords final : public CalDavPasswords {
public:
    LoggingCalDavPasswords(std::shared_ptr<CalDavPasswords> keyring,
                           std::shared_ptr<DebugLogService> logger,
                           std::shared_ptr<const DateProviding> clock);

    void password(const QString& account, std::function<void(const Lookup&)> done) override;
    void store(const QString& account, const QString& password,
               std::function<void(const Change&)> done) override;
    void forget(const QString& account, std::function<void(const Change&)> done) override;

private:
    // Logs a change's outcome ("stored", "forgotten") before passing it on.
    std::function<void(const Change&)> logged(const QString& account, const QString& done,
                                              std::function<void(const Change&)> then) const;

    std::shared_ptr<CalDavPasswords> keyring_;
    std::shared_ptr<DebugLogService> logger_;
    std::shared_ptr<const DateProviding> clock_;
};

} // namespace tavrin
