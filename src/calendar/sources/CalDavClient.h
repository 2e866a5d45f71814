#pragma once

#include "calendar/sources/BoundedHttpFetch.h"
#include "calendar/sources/CalDavMultistatus.h"
#include "sources/CalendarSourceStatus.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QUrl>
#include <expected>
#include <memory>
#include <optional>

namespace tavrin {

// The requests of one CalDAV read as one user: PROPFIND and REPORT, each within the bounds of
// BoundedHttpFetch, their multistatus answers parsed. With a password the requests carry HTTP
// Basic credentials (only to the address first asked, never after a redirect to another host);
// without one the server is asked without credentials. A 401 becomes "the server wants a
// password" (none was given) or "the server refused the password"; the password itself is kept
// only in the Authorization header of the requests and goes with the client.
class CalDavClient {
public:
    struct Answer {
        // The address that answered, after redirects: hrefs are relative to it.
        QUrl url;
        CalDavMultistatus multistatus;
    };
    struct Failure {
        // A short plain reason ("HTTP 404 Not Found", "timed out", wantsPassword, ...).
        QString reason;
        // The HTTP status of a refusal; 0 when the server gave none.
        int status = 0;
    };
    using Result = std::expected<Answer, Failure>;

    CalDavClient(std::shared_ptr<QNetworkAccessManager> network, BoundedHttpFetch::Limits limits,
                 const QString& user, const std::optional<QString>& password);

    QCoro::Task<Result> propfind(QUrl url, int depth, QByteArray body) const;
    QCoro::Task<Result> report(QUrl url, int depth, QByteArray body) const;

    bool hasPassword() const { return !authorization_.isEmpty(); }

private:
    QCoro::Task<Result> send(QByteArray verb, QUrl url, int depth, QByteArray body) const;
    Failure failure(const QString& reason) const;

    std::shared_ptr<QNetworkAccessManager> network_;
    BoundedHttpFetch::Limits limits_;
    QByteArray authorization_;
};

} // namespace tavrin
