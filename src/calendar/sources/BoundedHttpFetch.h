#pragma once

#include <QByteArray>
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

// One GET of a calendar subscription with the bounds outside data needs: an overall deadline
// (a server that drips one byte at a time never resets it), a transfer timeout for silence, a
// size limit on the body both as announced and as decoded (a compressed body cannot expand
// past it), and redirects followed only to http and https and never from https to http.
// Destroying the fetch aborts it without a result.
class BoundedHttpFetch final : public QObject {
    Q_OBJECT

public:
    struct Limits {
        std::chrono::milliseconds deadline{60000};
        std::chrono::milliseconds transferTimeout{20000};
        qint64 maximumBytes = 0;
    };
    // The body, or a short plain reason ("timed out", "too large (more than 20 MB)", ...).
    using Result = std::expected<QByteArray, QString>;

    // Starts at once; done is called exactly once, unless the fetch is destroyed first.
    BoundedHttpFetch(QNetworkAccessManager& network, const QUrl& url, Limits limits,
                     std::function<void(Result)> done, QObject* parent = nullptr);
    ~BoundedHttpFetch() override;

private:
    void checkAnnouncedSize();
    void take();
    void checkRedirect(const QUrl& target);
    void complete();
    void finish(Result result);
    QString failureReason() const;

    QUrl url_;
    Limits limits_;
    std::function<void(Result)> done_;
    QPointer<QNetworkReply> reply_;
    QTimer deadline_;
    QByteArray body_;
};

} // namespace tavrin
