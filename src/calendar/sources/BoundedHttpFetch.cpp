#include "calendar/sources/BoundedHttpFetch.h"

#include "sources/BoundedFileReader.h"

namespace tavrin {

namespace {

bool isHttp(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString redirectedAway(const QUrl& target) {
    return QStringLiteral("redirected to an address that is not http or https (%1:)")
        .arg(target.scheme());
}

} // namespace

BoundedHttpFetch::BoundedHttpFetch(QNetworkAccessManager& network, const QUrl& url, Limits limits,
                                   std::function<void(Result)> done, QObject* parent)
    : QObject(parent)
    , url_(url)
    , limits_(limits)
    , done_(std::move(done)) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::PreferNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(limits.transferTimeout.count()));
    reply_ = network.get(request);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &BoundedHttpFetch::checkAnnouncedSize);
    connect(reply_, &QNetworkReply::readyRead, this, &BoundedHttpFetch::take);
    connect(reply_, &QNetworkReply::redirected, this, &BoundedHttpFetch::checkRedirect);
    connect(reply_, &QNetworkReply::finished, this, &BoundedHttpFetch::complete);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        finish(std::unexpected(
            QStringLiteral("no complete answer within %1 s")
                .arg(QString::number(std::chrono::duration<double>(limits_.deadline).count()))));
    });
    deadline_.start(limits.deadline);
}

BoundedHttpFetch::~BoundedHttpFetch() {
    done_ = nullptr;
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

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
    if (body_.size() > limits_.maximumBytes)
        finish(std::unexpected(BoundedFileReader::tooLarge(limits_.maximumBytes)));
}

void BoundedHttpFetch::checkRedirect(const QUrl& target) {
    if (!isHttp(target)) {
        finish(std::unexpected(redirectedAway(target)));
        return;
    }
    if (reply_->url().scheme().toLower() == QLatin1String("https") &&
        target.scheme().toLower() == QLatin1String("http")) {
        finish(std::unexpected(QStringLiteral("redirected from https to unencrypted http")));
        return;
    }
    emit reply_->redirectAllowed();
}

void BoundedHttpFetch::complete() {
    if (!reply_)
        return;
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() >= 400) {
        finish(std::unexpected(
            QStringLiteral("HTTP %1 %2")
                .arg(QString::number(status.toInt()),
                     reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                .trimmed()));
        return;
    }
    if (reply_->error() != QNetworkReply::NoError) {
        finish(std::unexpected(failureReason()));
        return;
    }
    take();
    if (reply_)
        finish(std::move(body_));
}

QString BoundedHttpFetch::failureReason() const {
    switch (reply_->error()) {
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("timed out");
    case QNetworkReply::ProtocolUnknownError:
        // Qt refuses a redirect to another scheme before asking whether to follow it.
        if (const QUrl target =
                reply_->url().resolved(QUrl::fromEncoded(reply_->rawHeader("Location")));
            reply_->hasRawHeader("Location") && !isHttp(target))
            return redirectedAway(target);
        return QStringLiteral("unsupported address scheme %1:").arg(reply_->url().scheme());
    default:
        break;
    }
    // Qt's own guard against compressed bodies that expand without bound.
    if (reply_->errorString().startsWith(QLatin1String("Decompression failed")))
        return QStringLiteral("the compressed body could not be decoded or expands too far");
    return reply_->errorString();
}

void BoundedHttpFetch::finish(Result result) {
    deadline_.stop();
    if (reply_) {
        QNetworkReply* reply = reply_;
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (auto done = std::exchange(done_, nullptr))
        done(std::move(result));
}

} // namespace tavrin
