/*
 * Carries one HTTP exchange from the first request through its redirects to a single result. The
 * constructor starts the deadline and sends the first hop; the reply's signals then check the
 * announced size, collect the body and, at the end, judge the status. A redirect releases the
 * current reply and sends the next hop under the same deadline, while the other outcomes go
 * through finish(), which stops the timer, releases the reply and hands over the result. After a
 * call that may finish, reply_ can be null and must be tested before use.
 */
#include "calendar/sources/BoundedHttpFetch.h"

#include "sources/BoundedFileReader.h"

#include <QSslError>

namespace tavrin {

namespace {

// What may wait in a reply between two reads.
constexpr qint64 readBufferBytes = 256 * 1024;

bool isHttp(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool sameOrigin(const QUrl& one, const QUrl& other) {
    return one.scheme().compare(other.scheme(), Qt::CaseInsensitive) == 0 &&
           one.host().compare(other.host(), Qt::CaseInsensitive) == 0 &&
           one.port(one.scheme() == u"https" ? 443 : 80) ==
               other.port(other.scheme() == u"https" ? 443 : 80);
}

// 304 is left out because complete() answers it as "not modified"; other 3xx codes, such as 300,
// end there as a failure with their status line.
bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Trimming drops the trailing space when the server sends no reason phrase, giving "HTTP 404".
// CalDavClient::failure() reads the number back out of this text, so the "HTTP nnn" start must
// stay.
QString statusLine(const QNetworkReply& reply) {
    return QStringLiteral("HTTP %1 %2")
        .arg(QString::number(reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()),
             reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
        .trimmed();
}

} // namespace

BoundedHttpFetch::BoundedHttpFetch(QNetworkAccessManager& network, const QUrl& url, Limits limits,
                                   Validators known, std::function<void(Result)> done,
                                   QObject* parent)
    : BoundedHttpFetch(network, url, Request{}, limits, std::move(known), std::move(done), parent) {
}

BoundedHttpFetch::BoundedHttpFetch(QNetworkAccessManager& network, const QUrl& url, Request request,
                                   Limits limits, std::function<void(Result)> done, QObject* parent)
    : BoundedHttpFetch(network, url, std::move(request), limits, {}, std::move(done), parent) {}

BoundedHttpFetch::BoundedHttpFetch(QNetworkAccessManager& network, const QUrl& url, Request request,
                                   Limits limits, Validators known,
                                   std::function<void(Result)> done, QObject* parent)
    : QObject(parent)
    , network_(network)
    , request_(std::move(request))
    , limits_(limits)
    , known_(std::move(known))
    , done_(std::move(done)) {
    // Started once here and not again in send(), so the time covers the whole chain of redirects,
    // not each hop.
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        finish(std::unexpected(
            QStringLiteral("no complete answer within %1 s")
                .arg(QString::number(std::chrono::duration<double>(limits_.deadline).count()))));
    });
    deadline_.start(limits.deadline);
    // The first address must be in the list before send() runs, which compares with
    // visited_.front() to decide on the Authorization header.
    visited_.append(url);
    send(url);
}

// The callback is dropped before the reply is aborted, so that tearing down cannot deliver a
// result.
BoundedHttpFetch::~BoundedHttpFetch() {
    done_ = nullptr;
    release();
}

void BoundedHttpFetch::send(const QUrl& url) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // Asks any cache on the way to check with the server as well.
    request.setRawHeader("Cache-Control", "no-cache");
    // Tested on each hop: if A redirects to B and the kept copy came from B, the request to A is
    // unconditional and the one to B carries the validators. An empty validator sends no header.
    if (url == known_.url) {
        if (!known_.entityTag.isEmpty())
            request.setRawHeader("If-None-Match", known_.entityTag);
        if (!known_.lastModified.isEmpty())
            request.setRawHeader("If-Modified-Since", known_.lastModified);
    }
    // Set after the headers above, so a caller's header of the same name replaces the one set
    // here.
    for (const auto& [name, value] : request_.headers)
        request.setRawHeader(name, value);
    // Compared with the first address rather than the previous hop, so a chain that leaves the
    // origin and comes back carries the credentials again on its return.
    if (!request_.authorization.isEmpty() && sameOrigin(url, visited_.front()))
        request.setRawHeader("Authorization", request_.authorization);
    request.setTransferTimeout(static_cast<int>(limits_.transferTimeout.count()));
    // Both belong to one hop: bytes of a redirect's body must not count towards the next body or
    // end up in it.
    body_.clear();
    certificateError_.clear();
    reply_ = request_.verb == "GET"
                 ? network_.get(request)
                 : network_.sendCustomRequest(request, request_.verb, request_.body);
    // Only notes the reason. Since ignoreSslErrors() is not called, Qt lets the handshake fail,
    // and failureReason() then reports this text.
    connect(reply_, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        if (certificateError_.isEmpty() && !errors.isEmpty())
            certificateError_ = errors.front().errorString();
    });
    // Qt's network thread stops reading from the server while this much waits to be taken, so a
    // server that sends faster than a busy GUI thread takes costs no more memory than this.
    reply_->setReadBufferSize(readBufferBytes);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &BoundedHttpFetch::checkAnnouncedSize);
    connect(reply_, &QNetworkReply::readyRead, this, &BoundedHttpFetch::take);
    connect(reply_, &QNetworkReply::finished, this, &BoundedHttpFetch::complete);
}

// Each reply is read only while it is reply_; once let go it is never touched again.
void BoundedHttpFetch::release() {
    // reply_ is emptied and the signals are cut before abort(), because abort() emits finished()
    // at once and would otherwise run complete() on a reply being let go. deleteLater() is needed
    // because this often runs inside one of the reply's own signals.
    if (QNetworkReply* reply = std::exchange(reply_, nullptr)) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

// An early refusal before the body is read. A reply without a Content-Length passes here and is
// bounded by take() alone.
void BoundedHttpFetch::checkAnnouncedSize() {
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > limits_.maximumBytes)
        finish(std::unexpected(BoundedFileReader::tooLarge(limits_.maximumBytes)));
}

void BoundedHttpFetch::take() {
    // Only what has arrived: asking for up to the limit would allocate the whole limit on every
    // chunk. What the reply gives is already decoded, so this bounds the decompressed size too.
    body_ +=
        reply_->read(std::min(reply_->bytesAvailable(), limits_.maximumBytes + 1 - body_.size()));
    // take() asks for at most one byte past the limit, which tells a full body from an oversized
    // one: with a limit of 10, a body of 10 bytes passes and the 11th byte refuses it.
    if (body_.size() > limits_.maximumBytes)
        finish(std::unexpected(BoundedFileReader::tooLarge(limits_.maximumBytes)));
}

// The order matters: Qt reports an HTTP status of 400 or more as an error too, so the status is
// tested first to give "HTTP 404 ..." instead of Qt's text. A connection that failed before any
// answer has status 0 and falls to the error test.
void BoundedHttpFetch::complete() {
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400) {
        finish(std::unexpected(statusLine(*reply_)));
        return;
    }
    if (reply_->error() != QNetworkReply::NoError) {
        finish(std::unexpected(failureReason()));
        return;
    }
    if (isRedirect(status)) {
        follow();
        return;
    }
    // The known validators go back unchanged, since they still describe the caller's copy.
    if (status == 304) {
        finish(Answer{.status = status,
                      .notModified = true,
                      .body = {},
                      .contentType = {},
                      .validators = known_});
        return;
    }
    if (status < 200 || status >= 300) {
        finish(std::unexpected(statusLine(*reply_)));
        return;
    }
    // Collects what arrived since the last readyRead. This can still exceed the limit and finish
    // the fetch, which leaves reply_ null and no answer to build.
    take();
    if (reply_)
        finish(answer());
}

void BoundedHttpFetch::follow() {
    const QByteArray location = reply_->rawHeader("Location");
    if (location.isEmpty()) {
        finish(std::unexpected(statusLine(*reply_) + QStringLiteral(" without a Location")));
        return;
    }
    const QUrl target = reply_->url().resolved(QUrl::fromEncoded(location));
    if (const auto refused = refusedRedirect(target)) {
        finish(std::unexpected(*refused));
        return;
    }
    // Recorded only once accepted; added earlier, the target would match itself in the loop test.
    visited_.append(target);
    // A 303 says to fetch the answer elsewhere with a GET; every other redirect repeats the
    // request as it was.
    if (reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 303)
        request_ = Request{
            .verb = "GET", .body = {}, .headers = {}, .authorization = request_.authorization};
    // Comes after the last read of the old reply, whose address, headers and status were needed
    // above.
    release();
    send(target);
}

std::optional<QString> BoundedHttpFetch::refusedRedirect(const QUrl& target) const {
    if (!isHttp(target))
        return QStringLiteral("redirected to an address that is not http or https (%1:)")
            .arg(target.scheme());
    // Judged against the current hop, so a chain from http to https may not drop back to http
    // either.
    if (reply_->url().scheme().toLower() == QLatin1String("https") &&
        target.scheme().toLower() == QLatin1String("http"))
        return QStringLiteral("redirected from https to unencrypted http");
    // Path segments are normalized on both sides, so /a/./b counts as a return to /a/b. The
    // current address is in visited_ as well, which makes a redirect to itself a loop.
    const QUrl normalized = target.adjusted(QUrl::NormalizePathSegments);
    for (const QUrl& earlier : visited_) {
        if (earlier.adjusted(QUrl::NormalizePathSegments) == normalized)
            return QStringLiteral("redirect loop");
    }
    // visited_ holds the first address plus one per redirect followed. The tenth redirect sees 10
    // entries and passes; the eleventh sees 11 and is refused.
    if (visited_.size() > maximumRedirects)
        return QStringLiteral("more than %1 redirects").arg(maximumRedirects);
    return std::nullopt;
}

// Must run while reply_ is still held. The validators name the address that finally answered, so a
// later fetch sends them on that hop.
BoundedHttpFetch::Answer BoundedHttpFetch::answer() const {
    return Answer{.status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                  .body = body_,
                  .contentType = reply_->rawHeader("Content-Type"),
                  .validators = {reply_->url(), reply_->rawHeader("ETag"),
                                 reply_->rawHeader("Last-Modified")}};
}

QString BoundedHttpFetch::failureReason() const {
    // The common failures start with words of our own, so that they can be told to the teacher
    // in a sentence (CalendarFailureSentence); Qt's own text follows for the log.
    const auto withQtText = [this](const char* reason) {
        return QLatin1String(reason) + QStringLiteral(" (") + reply_->errorString() + u')';
    };
    switch (reply_->error()) {
    // Qt ends a reply whose transfer timeout expires as cancelled. release() disconnects before
    // its own abort(), so a cancellation seen here is not one of ours.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return QStringLiteral("timed out");
    case QNetworkReply::ProtocolUnknownError:
        return QStringLiteral("unsupported address scheme %1:").arg(reply_->url().scheme());
    case QNetworkReply::HostNotFoundError:
        return withQtText("host not found");
    case QNetworkReply::ConnectionRefusedError:
        return withQtText("connection refused");
    case QNetworkReply::RemoteHostClosedError:
        return withQtText("connection closed");
    case QNetworkReply::SslHandshakeFailedError:
        // Filled only if Qt reported certificate errors on this hop; other handshake failures get
        // the general reason below.
        if (!certificateError_.isEmpty())
            return QStringLiteral("the server's certificate is not trusted (%1)")
                .arg(certificateError_);
        return withQtText("secure connection failed");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return withQtText("network unavailable");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return withQtText("proxy failed");
    default:
        break;
    }
    // Qt's own guard against compressed bodies that expand without bound.
    if (reply_->errorString().startsWith(QLatin1String("Decompression failed")))
        return QStringLiteral("the compressed body could not be decoded or expands too far");
    return reply_->errorString();
}

// Callers build the result from reply_ before this releases it. Taking done_ out before the call
// means a second finish() calls nothing, and calling it last means the timer and reply are already
// settled.
void BoundedHttpFetch::finish(Result result) {
    deadline_.stop();
    release();
    if (auto done = std::exchange(done_, nullptr))
        done(std::move(result));
}

} // namespace tavrin
