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
#include <QSaveFile>
#include <cmath>

namespace tavrin {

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
    return !lastFetch_ || std::abs(clock_->now() - *lastFetch_) >= timing_.refetchInterval;
}

QCoro::Task<IcsSource::Result> IcsSubscriptionSource::events(IcsWindow window) {
    if (!copy_.hasGoodCopy() && !savedCopyTried_) {
        savedCopyTried_ = true;
        fallBackToSavedCopy(window);
    }
    if (!fetch_ && isFetchDue())
        startFetch(window);
    if (fetch_ && timing_.waitForFetch)
        co_await qCoro(this, &IcsSubscriptionSource::fetchFinished);
    if (auto events = copy_.events(window, log_))
        co_return *events;
    co_return std::unexpected(lastError_.isEmpty() ? QStringLiteral("not downloaded yet")
                                                   : lastError_);
}

void IcsSubscriptionSource::startFetch(const IcsWindow& window) {
    lastFetch_ = clock_->now();
    BoundedHttpFetch::Limits limits{timing_.deadline, timing_.timeout, timing_.maximumBytes};
    // A copy read back from disk has no validators, so its first fetch is a full GET.
    const BoundedHttpFetch::Validators known =
        copy_.hasGoodCopy() ? validators_ : BoundedHttpFetch::Validators{};
    fetch_.reset(new BoundedHttpFetch(
        *network_, url_, limits, known,
        [this, window](BoundedHttpFetch::Result answer) { fetched(std::move(answer), window); },
        this));
}

void IcsSubscriptionSource::fetched(BoundedHttpFetch::Result answer, const IcsWindow& window) {
    fetch_.reset();
    const auto taken = answer ? take(*answer, window) : std::unexpected(answer.error());
    if (taken) {
        lastError_.clear();
        lastGoodFetch_ = lastFetch_;
    } else {
        lastError_ = taken.error();
        log_(QStringLiteral("calendar subscription fetch failed url=%1 reason=%2%3")
                 .arg(DebugLogService::quoted(
                          CalendarSourceStatus::shownLocation(url_.toString(QUrl::FullyEncoded))),
                      DebugLogService::quoted(lastError_),
                      copy_.hasGoodCopy() ? QStringLiteral(" kept=last-good-copy") : QString()));
    }
    if (taken && *taken)
        emit copyChanged();
    emit fetchFinished();
}

std::expected<bool, QString> IcsSubscriptionSource::take(const BoundedHttpFetch::Answer& answer,
                                                         const IcsWindow& window) {
    if (answer.notModified) {
        if (!copy_.hasGoodCopy())
            return std::unexpected(QStringLiteral("HTTP 304 Not Modified with no copy kept"));
        return false;
    }
    const auto text = IcsBodyCharset::toUtf8(answer.body, answer.contentType, timing_.maximumBytes);
    if (!text)
        return std::unexpected(text.error());
    if (!IcsBodyCompleteness::isComplete(*text))
        return std::unexpected(QStringLiteral("not complete iCalendar data"));
    const bool changed = !copy_.holds(*text);
    if (const auto offered = copy_.offer(*text, window, log_); !offered)
        return std::unexpected(offered.error());
    validators_ = answer.validators;
    ownName_ = icsCalendarName(*text);
    keep(*text);
    return changed;
}

QString IcsSubscriptionSource::savedCopyPath() const {
    const QByteArray key =
        QCryptographicHash::hash(url_.toEncoded(), QCryptographicHash::Sha256).toHex();
    return copyFolder_ + QLatin1Char('/') + QString::fromLatin1(key.left(32)) +
           QStringLiteral(".ics");
}

void IcsSubscriptionSource::keep(const QByteArray& text) const {
    if (copyFolder_.isEmpty() || !QDir().mkpath(copyFolder_))
        return;
    QSaveFile file(savedCopyPath());
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size())
        file.commit();
}

void IcsSubscriptionSource::fallBackToSavedCopy(const IcsWindow& window) {
    if (copyFolder_.isEmpty())
        return;
    if (const auto text = BoundedFileReader::read(savedCopyPath(), timing_.maximumBytes);
        text && copy_.offer(*text, window, log_))
        ownName_ = icsCalendarName(*text);
}

} // namespace tavrin
