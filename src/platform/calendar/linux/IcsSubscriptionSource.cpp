/*
 * Serves a calendar from a URL while limiting how often it is downloaded. A request that finds a
 * fetch due runs it and waits; one that arrives during another's fetch waits only when copy_ has
 * nothing good to serve. A downloaded body is offered to copy_: if accepted, its text is also
 * saved to disk, and if refused, the saved text is tried when memory holds no good copy. The
 * events then come from copy_, and lastError_ is returned only when it has none.
 */
#include "platform/calendar/linux/IcsSubscriptionSource.h"

#include "diagnostics/DebugLogService.h"

#include <QAbstractNetworkCache>
#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QSaveFile>
#include <cmath>

namespace tavrin {

namespace {

// The coroutine resumes while the reply is signalling that it finished, and Qt forbids deleting a
// reply directly at that point, so deletion is left to the event loop.
struct LaterDeleter {
    void operator()(QObject* object) const { object->deleteLater(); }
};

} // namespace

IcsSubscriptionSource::IcsSubscriptionSource(QUrl url,
                                             std::shared_ptr<QNetworkAccessManager> network,
                                             std::shared_ptr<const DateProviding> clock,
                                             Timing timing, QString copyFolder, Log log)
    : url_(fetchableUrl(url))
    , network_(std::move(network))
    , clock_(std::move(clock))
    , timing_(timing)
    , copyFolder_(std::move(copyFolder))
    , log_(std::move(log)) {}

QUrl IcsSubscriptionSource::fetchableUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("webcal") && scheme != QLatin1String("webcals"))
        return url;
    QUrl fetchable = url;
    fetchable.setScheme(QStringLiteral("https"));
    return fetchable;
}

bool IcsSubscriptionSource::isFetchDue() const {
    // The absolute difference keeps a clock that was set back from blocking fetches: with an
    // interval of 300, a jump of one hour back gives 3600 and a fetch is due.
    return !lastFetch_ || std::abs(clock_->now() - *lastFetch_) >= timing_.refetchInterval;
}

QCoro::Task<IcsSource::Result> IcsSubscriptionSource::events(IcsWindow window) {
    if (!fetching_ && isFetchDue())
        co_await fetch(window);
    else if (fetching_ && !copy_.hasGoodCopy())
        co_await qCoro(this, &IcsSubscriptionSource::fetchFinished);
    if (auto events = copy_.events(window, log_))
        co_return *events;
    co_return std::unexpected(lastError_);
}

QCoro::Task<void> IcsSubscriptionSource::fetch(IcsWindow window) {
    // Flag and time are set before the first suspension, so a request arriving during the download
    // starts no second one. The time marks the attempt, not its success, so a failed fetch also
    // waits out the interval.
    fetching_ = true;
    lastFetch_ = clock_->now();
    QNetworkRequest request(url_);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::PreferNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(timing_.timeout.count()));
    std::unique_ptr<QNetworkReply, LaterDeleter> reply(network_->get(request));
    co_await reply.get();
    auto body = receivedBody(*reply);
    // A failed transfer and a body that copy_ refuses both end as an error here, so one branch
    // below handles them.
    auto offered = body ? copy_.offer(*body, window, log_) : Result(std::unexpected(body.error()));
    if (offered) {
        lastError_.clear();
        keep(*body);
    } else {
        lastError_ = offered.error();
        // A bad body must not answer the next revalidation from the HTTP cache.
        if (body && network_->cache())
            network_->cache()->remove(url_);
        if (!copy_.hasGoodCopy())
            fallBackToSavedCopy(window);
        log_(QStringLiteral("calendar subscription fetch failed url=%1 reason=%2%3")
                 .arg(DebugLogService::quoted(url_.toDisplayString()),
                      DebugLogService::quoted(lastError_),
                      copy_.hasGoodCopy() ? QStringLiteral(" kept=last-good-copy") : QString()));
    }
    // Cleared before the signal, because a waiting request can resume inside the emit.
    fetching_ = false;
    emit fetchFinished();
}

std::expected<QByteArray, QString> IcsSubscriptionSource::receivedBody(QNetworkReply& reply) const {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The status is tested before the reply's error because Qt sets an error for these codes too,
    // and "HTTP 404 Not Found" is the clearer reason. Trimming removes the space left by an empty
    // reason phrase.
    if (status.isValid() && status.toInt() >= 400)
        return std::unexpected(
            QStringLiteral("HTTP %1 %2")
                .arg(QString::number(status.toInt()),
                     reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                .trimmed());
    // A transfer timeout aborts the reply, which Qt reports as a cancelled operation.
    if (reply.error() != QNetworkReply::NoError)
        return std::unexpected(reply.error() == QNetworkReply::OperationCanceledError
                                   ? QStringLiteral("timed out")
                                   : reply.errorString());
    return reply.readAll();
}

QString IcsSubscriptionSource::savedCopyPath() const {
    // Hashing gives a valid file name of fixed length for any URL, and the same one in every run.
    // The first 32 of the 64 hex digits are used.
    const QByteArray key =
        QCryptographicHash::hash(url_.toEncoded(), QCryptographicHash::Sha256).toHex();
    return copyFolder_ + QLatin1Char('/') + QString::fromLatin1(key.left(32)) +
           QStringLiteral(".ics");
}

void IcsSubscriptionSource::keep(const QByteArray& text) const {
    if (copyFolder_.isEmpty() || !QDir().mkpath(copyFolder_))
        return;
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed or short
    // write leaves the earlier copy as it was.
    QSaveFile file(savedCopyPath());
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size())
        file.commit();
}

void IcsSubscriptionSource::fallBackToSavedCopy(const IcsWindow& window) {
    QFile file(savedCopyPath());
    // The outcome is dropped on purpose: lastError_ already holds the reason the download failed.
    if (!copyFolder_.isEmpty() && file.open(QIODevice::ReadOnly))
        static_cast<void>(copy_.offer(file.readAll(), window, log_));
}

} // namespace tavrin
