/*
 * Hands links to another opener, logs whether each one opened and then reports the same result to
 * the caller. The logged text is cut down from the URL before the opener is called, so the
 * callback does not need the full link.
 */
#include "monitoring/LoggingLinkOpener.h"

#include "model/JoinLink.h"

namespace tavrin {

LoggingLinkOpener::LoggingLinkOpener(std::shared_ptr<LinkOpening> opener,
                                     std::shared_ptr<DebugLogService> logger,
                                     std::shared_ptr<const DateProviding> clock, QString label)
    : opener_(std::move(opener))
    , logger_(std::move(logger))
    , clock_(std::move(clock))
    , label_(std::move(label)) {}

void LoggingLinkOpener::open(const QUrl& url, Done done) {
    // The opener may answer after this object is gone; the callback keeps what it logs with.
    opener_->open(url, [logger = logger_, clock = clock_, label = label_, shown = target(url),
                        done = std::move(done)](const Result& result) {
        if (result)
            logger->log(label + QStringLiteral(" opened ") + shown, clock->now());
        else
            logger->log(QStringLiteral("link open failed ") + shown + QStringLiteral(" reason=") +
                            DebugLogService::quoted(result.error()),
                        clock->now());
        // The callback may be empty, as it is by default in LessonMonitor::join; calling it
        // unchecked would throw.
        if (done)
            done(result);
    });
}

QString LoggingLinkOpener::target(const QUrl& url) {
    const QString scheme = url.scheme();
    // QUrl keeps schemes in lower case, so "HTTPS" matches too. Path and query are dropped here
    // because a meeting link can carry its passcode there.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return QStringLiteral("host=") + JoinLink::hostText(url);
    if (url.isLocalFile())
        return QStringLiteral("path=") + DebugLogService::quoted(url.toLocalFile());
    return QStringLiteral("url=") +
           DebugLogService::quoted(
               url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment));
}

} // namespace tavrin
