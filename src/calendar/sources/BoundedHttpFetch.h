#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <expected>
#include <functional>

namespace tavrin {

// One request to a calendar server (a subscription's GET, a CalDAV PROPFIND or REPORT) with the
// bounds outside data needs: an overall deadline
// (a server that drips one byte at a time never resets it), a transfer timeout for silence, a
// size limit on the body both as announced and as decoded (a compressed body cannot expand
// past it), and redirects followed only to http and https, never from https to http, at most
// maximumRedirects of them and never in a loop.
//
// Every hop is a request of its own, sent past any HTTP cache (Cache-Control: no-cache; Qt's
// cache is neither read nor written), so an answer is always the server's. The validators of
// the copy the caller keeps make it a conditional GET; a 304 answers "not modified". A request's
// Authorization header goes only to the scheme, host and port it was first sent to, never
// after a redirect to another. A certificate the system does not trust is refused, never
// ignored. Destroying the fetch aborts it without a result.
class BoundedHttpFetch final : public QObject {
    Q_OBJECT

public:
    static constexpr int maximumRedirects = 10;

    struct Limits {
        std::chrono::milliseconds deadline{60000};
        std::chrono::milliseconds transferTimeout{20000};
        qint64 maximumBytes = 0;
    };
    // What identifies one version of a body: the address that answered it (after redirects)
    // and its ETag and Last-Modified headers. Sent back only to that same address.
    struct Validators {
        QUrl url;
        QByteArray entityTag;
        QByteArray lastModified;
        bool operator==(const Validators&) const = default;
    };
    // What is sent; a plain GET by default.
    struct Request {
        QByteArray verb = "GET";
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        // "Basic ..." or empty; a secret, so never logged.
        QByteArray authorization;
    };
    struct Answer {
        int status = 0;
        // The server said the copy the validators name is still current; body is empty.
        bool notModified = false;
        QByteArray body;
        // The body's Content-Type header, as sent.
        QByteArray contentType;
        Validators validators;
    };
    // The answer, or a short plain reason ("timed out", "too large (more than 20 MB)", ...).
    using Result = std::expected<Answer, QString>;

    // Starts at once; done is called exactly once, unless the fetch is destroyed first.
    BoundedHttpFetch(QNetworkAccessManager& network, const QUrl& url, Limits limits,
                     Validators known, std::function<void(Result)> done, QObject* parent = nullptr);
    BoundedHttpFetch(QNetworkAccessManager& network, const QUrl& url, Request request,
                     Limits limits, std::function<void(Result)> done, QObject* parent = nullptr);
    ~BoundedHttpFetch() override;

private:
    BoundedHttpFetch(QNetworkAccessManager& network, const QUrl& url, Request request,
                     Limits limits, Validators known, std::function<void(Result)> done,
                     QObject* parent);
    void send(const QUrl& url);
    void release();
    void checkAnnouncedSize();
    void take();
    void complete();
    void follow();
    std::optional<QString> refusedRedirect(const QUrl& target) const;
    Answer answer() const;
    void finish(Result result);
    QString failureReason() const;

    QNetworkAccessManager& network_;
    Request request_;
    Limits limits_;
    Validators known_;
    std::function<void(Result)> done_;
    QPointer<QNetworkReply> reply_;
    // Every address asked in this fetch, the first one first.
    QList<QUrl> visited_;
    QTimer deadline_;
    QByteArray body_;
    // The first certificate error of the current hop, for the reason of a refused handshake.
    QString certificateError_;
};

} // namespace tavrin
