/*
 * Keeps a downloaded calendar up to date while reads are answered from the copy already held.
 * events() starts a fetch when one is due, and fetched() checks the answer and hands a full body
 * to offer(), which parses it on the pool and returns to this object's thread to store it. A fetch
 * ends in finishFetch(), which records the outcome and emits the signals. Worker code reaches the
 * copy only through SharedCopy, where `reading` is taken before `text` when both are needed.
 */
#include "calendar/sources/IcsSubscriptionSource.h"

#include "calendar/ics/IcsCalendarName.h"
#include "calendar/sources/IcsBodyCharset.h"
#include "calendar/sources/IcsBodyCompleteness.h"
#include "diagnostics/DebugLogService.h"
#include "sources/BoundedFileReader.h"
#include "sources/CalendarSourceStatus.h"

#include <QCoroSignal>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPromise>
#include <QSaveFile>
#include <cmath>

namespace tavrin {

IcsSubscriptionSource::IcsSubscriptionSource(QUrl url,
                                             std::shared_ptr<QNetworkAccessManager> network,
                                             std::shared_ptr<const DateProviding> clock,
                                             Timing timing, QString copyFolder, Log log,
                                             QThreadPool& pool, IcsThreadedSource::Timing reading)
    : url_(fetchableUrl(url))
    , network_(std::move(network))
    , clock_(std::move(clock))
    , timing_(timing)
    , copyFolder_(std::move(copyFolder))
    , log_(std::move(log))
    , pool_(pool) {
    const QString savedPath = copyFolder_.isEmpty() ? QString() : savedCopyPath();
    // The reader captures the shared state and plain values instead of `this`, so a read still
    // running on a worker touches nothing of a source that is gone.
    reader_ = std::make_unique<IcsThreadedSource>(
        [shared = shared_, savedPath, maximumBytes = timing_.maximumBytes,
         log = log_](const IcsWindow& window) {
            return readCopy(*shared, savedPath, maximumBytes, log, window);
        },
        pool_, std::move(reading));
}

std::optional<QString> IcsSubscriptionSource::ownName() const {
    const std::lock_guard lock(shared_->text);
    return shared_->ownName;
}

// The name is extracted before the lock is taken, so ownName() and hasGoodCopy() wait only for two
// assignments and not for a scan of the text.
void IcsSubscriptionSource::setGoodText(SharedCopy& shared, const QByteArray& text) {
    std::optional<QString> name = icsCalendarName(text);
    const std::lock_guard textLock(shared.text);
    shared.goodText = text;
    shared.ownName = std::move(name);
}

bool IcsSubscriptionSource::hasGoodCopy() const {
    const std::lock_guard lock(shared_->text);
    return !shared_->goodText.isEmpty();
}

void IcsSubscriptionSource::takeSavedCopy(SharedCopy& shared, const QString& savedPath,
                                          qint64 maximumBytes, const Log& log,
                                          const IcsWindow& window) {
    if (shared.copy.hasGoodCopy() || shared.savedCopyTried || savedPath.isEmpty())
        return;
    // Set before the file is read, so a missing or unreadable saved copy is tried once and not at
    // every read.
    shared.savedCopyTried = true;
    const auto text = BoundedFileReader::read(savedPath, maximumBytes);
    if (text && shared.copy.offer(*text, window, log))
        setGoodText(shared, *text);
}

IcsSource::Result IcsSubscriptionSource::readCopy(SharedCopy& shared, const QString& savedPath,
                                                  qint64 maximumBytes, const Log& log,
                                                  const IcsWindow& window) {
    const std::lock_guard lock(shared.reading);
    takeSavedCopy(shared, savedPath, maximumBytes, log, window);
    if (auto events = shared.copy.events(window, log))
        return *events;
    // The empty reason is a marker: events() replaces it with the last fetch error, while any
    // other reason from the reader passes through unchanged.
    return std::unexpected(QString());
}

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
    // interval of 300, a difference of -400 counts as 400 and is due. An empty lastFetch_, at the
    // start or after refreshAtNextRead(), is always due.
    return !lastFetch_ || std::abs(clock_->now() - *lastFetch_) >= timing_.refetchInterval;
}

QCoro::Task<IcsSource::Result> IcsSubscriptionSource::events(IcsWindow window) {
    // At most one fetch or parse runs at a time; reads that come meanwhile start nothing.
    if (!fetch_ && !parse_ && isFetchDue())
        startFetch(window);
    if ((fetch_ || parse_) && timing_.waitForFetch)
        co_await qCoro(this, &IcsSubscriptionSource::fetchFinished);
    Result read = co_await reader_->events(window);
    // Events and real failures of the read go out as they are; only the empty reason goes on to
    // the text below.
    if (read || !read.error().isEmpty())
        co_return read;
    co_return std::unexpected(lastError_.isEmpty() ? QStringLiteral("not downloaded yet")
                                                   : lastError_);
}

void IcsSubscriptionSource::startFetch(const IcsWindow& window) {
    // Counted from the start of the fetch, so a failed one also waits the whole interval before
    // the next try.
    lastFetch_ = clock_->now();
    BoundedHttpFetch::Limits limits{timing_.deadline, timing_.timeout, timing_.maximumBytes};
    // A copy read back from disk has no validators, so its first fetch is a full GET.
    const BoundedHttpFetch::Validators known =
        hasGoodCopy() ? validators_ : BoundedHttpFetch::Validators{};
    fetch_.reset(new BoundedHttpFetch(
        *network_, url_, limits, known,
        [this, window](BoundedHttpFetch::Result answer) { fetched(std::move(answer), window); },
        this));
}

void IcsSubscriptionSource::fetched(BoundedHttpFetch::Result answer, const IcsWindow& window) {
    // Runs inside the fetch's own callback. LaterDeleter postpones the deletion to the event loop,
    // so the object is not destroyed beneath its caller.
    fetch_.reset();
    if (!answer) {
        finishFetch(std::unexpected(answer.error()));
        return;
    }
    if (answer->notModified) {
        if (!hasGoodCopy())
            finishFetch(std::unexpected(QStringLiteral("HTTP 304 Not Modified with no copy kept")));
        else
            finishFetch(false);
        return;
    }
    // Decoding comes first, since both the completeness check and the parser get the converted
    // text.
    auto text = IcsBodyCharset::toUtf8(answer->body, answer->contentType, timing_.maximumBytes);
    if (!text) {
        finishFetch(std::unexpected(text.error()));
        return;
    }
    if (!IcsBodyCompleteness::isComplete(*text)) {
        finishFetch(std::unexpected(QStringLiteral("not complete iCalendar data")));
        return;
    }
    offer(std::move(*text), window, answer->validators);
}

void IcsSubscriptionSource::offer(QByteArray text, const IcsWindow& window,
                                  BoundedHttpFetch::Validators validators) {
    // QPromise can only be moved, while the pool takes a copyable function, so the promise is held
    // through a shared pointer.
    auto promise = std::make_shared<QPromise<Offered>>();
    parse_ = std::make_unique<QFutureWatcher<Offered>>();
    const QFuture<Offered> parsed = promise->future();
    promise->start();
    // Connected before setFuture(), so the end of even a very quick parse is not missed. With
    // `this` as context the handler runs on this object's thread, where validators_, lastError_
    // and parse_ are used without a lock.
    QObject::connect(parse_.get(), &QFutureWatcherBase::finished, this,
                     [this, parsed, text, validators] {
                         // Inside the watcher's signal: it goes once the signal returned.
                         parse_.release()->deleteLater();
                         const Offered offered = parsed.result();
                         if (!offered.result) {
                             finishFetch(std::unexpected(offered.result.error()));
                             return;
                         }
                         // Stored only once the body became the copy. With the validators of a
                         // refused body, the next request could be answered with a 304 for content
                         // that was never taken.
                         validators_ = validators;
                         keep(text);
                         finishFetch(offered.changed);
                     });
    parse_->setFuture(parsed);
    pool_.start([promise, shared = shared_, text = std::move(text), window, log = log_,
                 savedPath = copyFolder_.isEmpty() ? QString() : savedCopyPath(),
                 maximumBytes = timing_.maximumBytes] {
        // Held for the whole parse, so readCopy() on another worker waits here and sees the copy
        // either before or after the offer.
        const std::lock_guard lock(shared->reading);
        // Reads answer with the saved copy before any download, so a download is judged
        // against it.
        takeSavedCopy(*shared, savedPath, maximumBytes, log, window);
        // Compared before offer(), because a copy that has taken the text would no longer differ
        // from it.
        Offered offered{{}, !shared->copy.holds(text)};
        offered.result = shared->copy.offer(text, window, log);
        if (offered.result)
            setGoodText(*shared, text);
        // The result is added before finish(), since the handler takes it as soon as the future is
        // finished.
        promise->addResult(std::move(offered));
        promise->finish();
    });
}

// `taken` has three outcomes: true for a new copy, false for a confirmed or identical one, and an
// error, which leaves the copy as it was.
void IcsSubscriptionSource::finishFetch(const std::expected<bool, QString>& taken) {
    if (taken) {
        lastError_.clear();
        lastGoodFetch_ = lastFetch_;
    } else {
        lastError_ = taken.error();
        log_(QStringLiteral("calendar subscription fetch failed url=%1 reason=%2%3")
                 .arg(DebugLogService::quoted(
                          CalendarSourceStatus::shownLocation(url_.toString(QUrl::FullyEncoded))),
                      DebugLogService::quoted(lastError_),
                      hasGoodCopy() ? QStringLiteral(" kept=last-good-copy") : QString()));
    }
    if (taken && *taken)
        emit copyChanged();
    // By now fetch_ and parse_ are both empty, so a slot that reads again finds isFetching()
    // false, and a waiting events() goes on to read the new copy.
    emit fetchFinished();
}

QString IcsSubscriptionSource::savedCopyPath() const {
    // The name is the first 32 of the hash's 64 hex digits. It depends on the encoded URL alone,
    // so a later process finds the same file, and another URL gets a file of its own.
    const QByteArray key =
        QCryptographicHash::hash(url_.toEncoded(), QCryptographicHash::Sha256).toHex();
    return copyFolder_ + QLatin1Char('/') + QString::fromLatin1(key.left(32)) +
           QStringLiteral(".ics");
}

void IcsSubscriptionSource::keep(const QByteArray& text) const {
    if (copyFolder_.isEmpty() || !QDir().mkpath(copyFolder_))
        return;
    // QSaveFile replaces the old file only at commit(), so a failed open or a short write leaves
    // the previous saved copy in place. A failure here does not end the fetch as failed: the copy
    // in memory is already the new one.
    QSaveFile file(savedCopyPath());
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size())
        file.commit();
}

} // namespace tavrin
