/*
 * Sends WebDAV requests as coroutines and turns each reply into a parsed multistatus or a failure
 * with a reason and status. Both verbs share send(), which bridges the callback of
 * BoundedHttpFetch to a future it can await. The client must outlive its running tasks, since they
 * use its members again after the wait.
 */
#include "calendar/sources/CalDavClient.h"

#include <QCoroFuture>
#include <QPromise>
#include <QRegularExpression>

namespace tavrin {

CalDavClient::CalDavClient(std::shared_ptr<QNetworkAccessManager> network,
                           BoundedHttpFetch::Limits limits, const QString& user,
                           const std::optional<QString>& password)
    : network_(std::move(network))
    , limits_(limits) {
    // "a" with password "b" gives "Basic YTpi". An empty password still makes a header, so
    // hasPassword() tells whether one was given, not whether it has text.
    if (password)
        authorization_ = "Basic " + (user + QLatin1Char(':') + *password).toUtf8().toBase64();
}

QCoro::Task<CalDavClient::Result> CalDavClient::propfind(QUrl url, int depth,
                                                         QByteArray body) const {
    return send("PROPFIND", std::move(url), depth, std::move(body));
}

QCoro::Task<CalDavClient::Result> CalDavClient::report(QUrl url, int depth, QByteArray body) const {
    return send("REPORT", std::move(url), depth, std::move(body));
}

// The arguments are taken by value because the coroutine's frame must own them while it is
// suspended.
QCoro::Task<CalDavClient::Result> CalDavClient::send(QByteArray verb, QUrl url, int depth,
                                                     QByteArray body) const {
    BoundedHttpFetch::Request request{
        .verb = std::move(verb),
        .body = std::move(body),
        .headers = {{"Depth", QByteArray::number(depth)},
                    {"Content-Type", "application/xml; charset=utf-8"}},
        .authorization = authorization_};
    // Shared because std::function needs a callable it can copy, and a QPromise can only be moved.
    auto promise = std::make_shared<QPromise<BoundedHttpFetch::Result>>();
    promise->start();
    const QFuture<BoundedHttpFetch::Result> answered = promise->future();
    // Lives in this frame: the request is aborted if the frame goes first.
    const BoundedHttpFetch fetch(*network_, url, std::move(request), limits_,
                                 [promise](BoundedHttpFetch::Result result) {
                                     promise->addResult(std::move(result));
                                     promise->finish();
                                 });
    const BoundedHttpFetch::Result answer = co_await answered;
    if (!answer)
        co_return std::unexpected(failure(answer.error()));
    // The fetch accepts any 2xx, so an ordinary web page answered with 200 gets this far and is
    // refused here.
    if (answer->status != 207)
        co_return std::unexpected(Failure{
            QStringLiteral("HTTP %1 where a WebDAV multistatus was asked for").arg(answer->status),
            answer->status});
    auto multistatus = CalDavMultistatus::parse(answer->body);
    // Status 0, because the server did answer with 207 and only its body could not be read.
    if (!multistatus)
        co_return std::unexpected(Failure{multistatus.error(), 0});
    // The address after redirects, not the one asked.
    co_return Answer{answer->validators.url, std::move(*multistatus)};
}

// The fetch reports failures as text only, so the status is read from its start: "HTTP 404 Not
// Found" gives 404, while "timed out" does not match and gives 0. Reasons other than a 401 are
// passed on unchanged.
CalDavClient::Failure CalDavClient::failure(const QString& reason) const {
    static const QRegularExpression httpStatus(QStringLiteral("^HTTP (\\d{3})\\b"));
    const int status = httpStatus.match(reason).captured(1).toInt();
    if (status == 401)
        return {hasPassword() ? CalendarSourceStatus::refusedPassword
                              : CalendarSourceStatus::wantsPassword,
                status};
    return {reason, status};
}

} // namespace tavrin
