/*
 * Wraps a keyring so that outcomes reach the debug log while callers still get them unchanged.
 * Calls go straight to the wrapped keyring with a callback that logs first and then hands the
 * result on. Changes share one such callback; a lookup has its own, because only its failures are
 * logged.
 */
#include "monitoring/LoggingCalDavPasswords.h"

namespace tavrin {

namespace {

// Both values go into one arg() call, so a reason that itself contains "%2" is left as it is;
// chained calls would substitute the account into it.
QString unavailable(const QString& account, const QString& reason) {
    return QStringLiteral("keyring unavailable: %1 account=%2")
        .arg(reason, DebugLogService::quoted(account));
}

} // namespace

LoggingCalDavPasswords::LoggingCalDavPasswords(std::shared_ptr<CalDavPasswords> keyring,
                                               std::shared_ptr<DebugLogService> logger,
                                               std::shared_ptr<const DateProviding> clock)
    : keyring_(std::move(keyring))
    , logger_(std::move(logger))
    , clock_(std::move(clock)) {}

void LoggingCalDavPasswords::password(const QString& account,
                                      std::function<void(const Lookup&)> done) {
    // The keyring may answer after this object is gone; the callback keeps what it logs with.
    keyring_->password(account, [logger = logger_, clock = clock_, account,
                                 done = std::move(done)](const Lookup& lookup) {
        // The calendars ask at every refresh: a keyring that stays away is logged once a while.
        if (!lookup)
            logger->logRepeating(unavailable(account, lookup.error()), clock->now());
        // Runs for success and failure alike. The callback must not be empty, since calling an
        // empty std::function throws.
        done(lookup);
    });
}

void LoggingCalDavPasswords::store(const QString& account, const QString& password,
                                   std::function<void(const Change&)> done) {
    // The password goes to the keyring only; the logging callback is given just the account and
    // the word for the outcome.
    keyring_->store(account, password, logged(account, QStringLiteral("stored"), std::move(done)));
}

void LoggingCalDavPasswords::forget(const QString& account,
                                    std::function<void(const Change&)> done) {
    keyring_->forget(account, logged(account, QStringLiteral("forgotten"), std::move(done)));
}

std::function<void(const CalDavPasswords::Change&)>
LoggingCalDavPasswords::logged(const QString& account, const QString& done,
                               std::function<void(const Change&)> then) const {
    // Captures copies instead of this, so a late answer can still be logged and delivered after
    // the wrapper is destroyed.
    return [logger = logger_, clock = clock_, account, done,
            then = std::move(then)](const Change& change) {
        if (change)
            logger->log(QStringLiteral("caldav password %1 account=%2")
                            .arg(done, DebugLogService::quoted(account)),
                        clock->now());
        else
            logger->log(unavailable(account, change.error()), clock->now());
        then(change);
    };
}

} // namespace tavrin
