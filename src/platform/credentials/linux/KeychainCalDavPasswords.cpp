/*
 * Reads, writes and deletes account passwords in the desktop keyring as asynchronous QtKeychain
 * jobs. Each public operation builds a job for its account and hands it to run, which races the
 * job against a timer and passes on whichever result comes first as an Outcome. The operation then
 * turns that Outcome into its own result type, so a missing entry is an empty optional for a
 * lookup but a success for a removal. Callbacks arrive later through signals, so the calling
 * thread needs a running event loop.
 */
#include "platform/credentials/linux/KeychainCalDavPasswords.h"

#include <QTimer>
#include <qt6keychain/keychain.h>
#include <utility>

namespace tavrin {

namespace {

const QString noKeyring = QStringLiteral("no keyring is running");

// The keyring's refusal in a few plain words; QtKeychain's own text where it has none better.
QString reasonOf(const QKeychain::Job& job) {
    // The bus answers for a Secret Service that nobody runs and nothing can start ("The name
    // org.freedesktop.secrets was not provided by any .service files").
    if (job.errorString().contains(QLatin1String("org.freedesktop.secrets")))
        return noKeyring;
    switch (job.error()) {
    case QKeychain::NoBackendAvailable:
        return noKeyring;
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        return QStringLiteral("the keyring refused access");
    default:
        break;
    }
    return job.errorString().isEmpty() ? QStringLiteral("the keyring failed")
                                       : job.errorString().simplified();
}

QString silenceOf(std::chrono::milliseconds deadline) {
    // Rounds up, so a deadline of 1500 ms reads as 2 s and one of 200 ms as 1 s, not 0 s.
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(deadline).count();
    return QStringLiteral("the keyring did not answer within %1 s").arg(seconds);
}

template <typename JobType> JobType* job(const QString& account) {
    // QtKeychain jobs delete themselves after finishing by default, so nothing here owns or
    // deletes the pointer, even when the deadline has already given the answer.
    auto* made = new JobType(KeychainCalDavPasswords::serviceName);
    made->setKey(account);
    made->setInsecureFallback(false);
    return made;
}

} // namespace

KeychainCalDavPasswords::KeychainCalDavPasswords()
    : KeychainCalDavPasswords(Deadlines{}) {}

KeychainCalDavPasswords::KeychainCalDavPasswords(Deadlines deadlines)
    : deadlines_(deadlines)
    , context_(std::make_unique<QObject>()) {}

KeychainCalDavPasswords::~KeychainCalDavPasswords() = default;

void KeychainCalDavPasswords::run(QKeychain::Job* job, std::chrono::milliseconds within,
                                  std::function<void(const Outcome&)> answer) {
    auto* deadline = new QTimer(context_.get());
    deadline->setSingleShot(true);
    const auto once = std::make_shared<std::function<void(const Outcome&)>>(
        [deadline, answer = std::move(answer)](const Outcome& outcome) mutable {
            // An empty answer means the result was already given. The check must come before the
            // timer is touched, because by then the timer may be deleted.
            if (!answer)
                return;
            deadline->stop();
            deadline->deleteLater();
            // Emptied before the call, so a callback that leads back here finds nothing left to
            // call.
            std::exchange(answer, nullptr)(outcome);
        });
    QObject::connect(job, &QKeychain::Job::finished, context_.get(),
                     [once](QKeychain::Job* finished) {
                         const QKeychain::Error error = finished->error();
                         // A missing entry passes as a finished job, since only the operation
                         // knows whether that is a failure.
                         if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
                             (*once)(finished);
                         else
                             (*once)(std::unexpected(reasonOf(*finished)));
                     });
    QObject::connect(deadline, &QTimer::timeout, context_.get(),
                     [once, silence = silenceOf(within)] { (*once)(std::unexpected(silence)); });
    // Both signals are connected and the timer is running before the job starts, so an early
    // finish is heard and stops the timer.
    deadline->start(within);
    job->start();
}

void KeychainCalDavPasswords::password(const QString& account,
                                       std::function<void(const Lookup&)> done) {
    run(job<QKeychain::ReadPasswordJob>(account), deadlines_.lookup,
        [done = std::move(done)](const Outcome& outcome) {
            if (!outcome)
                return done(std::unexpected(outcome.error()));
            if ((*outcome)->error() == QKeychain::EntryNotFound)
                return done(std::optional<QString>());
            // The cast holds because this lambda only ever answers for the ReadPasswordJob given
            // to run above. The text is read here, while the finished job still exists.
            done(std::optional(
                static_cast<const QKeychain::ReadPasswordJob*>(*outcome)->textData()));
        });
}

void KeychainCalDavPasswords::store(const QString& account, const QString& password,
                                    std::function<void(const Change&)> done) {
    auto* writing = job<QKeychain::WritePasswordJob>(account);
    writing->setTextData(password);
    run(writing, deadlines_.change, [done = std::move(done)](const Outcome& outcome) {
        done(outcome ? Change() : std::unexpected(outcome.error()));
    });
}

void KeychainCalDavPasswords::forget(const QString& account,
                                     std::function<void(const Change&)> done) {
    // An account with nothing stored (EntryNotFound) is forgotten already.
    run(job<QKeychain::DeletePasswordJob>(account), deadlines_.change,
        [done = std::move(done)](const Outcome& outcome) {
            done(outcome ? Change() : std::unexpected(outcome.error()));
        });
}

} // namespace tavrin
