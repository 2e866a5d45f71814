#pragma once

#include <QList>
#include <QString>
#include <expected>
#include <functional>

namespace tavrin {

// Finds the calendars of a CalDAV account, for the dialog that adds one: from the server's
// address as the teacher types it ("cloud.example.com", "https://host/remote.php/dav"), a user
// name and an optional app password, through the server's well-known address, the user's
// principal and calendar home. Nothing is stored.
class CalDavAccountFinding {
public:
    struct Calendar {
        QString location;    // its "calendarSources" entry: caldavs://user@host[:port]/path/
        QString displayName; // the server's display name, else the last part of the path
        QString colour;      // "#rrggbb", empty when the server gives none
    };
    struct Problem {
        enum class Kind {
            needsPassword, // 401 without a password
            wrongPassword, // 401 with one
            tls,           // the certificate or the TLS handshake was refused
            notFound,      // no CalDAV service at that address
            unreachable,   // no answer, refused, timed out
            refused,       // an address Tavrin does not take (plain http beyond loopback)
            other,
        };
        Kind kind = Kind::other;
        QString reason; // a sentence for the teacher; never holds the password
    };
    using Result = std::expected<QList<Calendar>, Problem>;

    virtual ~CalDavAccountFinding() = default;
    // `done` is called exactly once, on the GUI thread, after find() returns; a find started
    // while another runs cancels the earlier one, whose `done` is not called.
    virtual void find(const QString& server, const QString& user, const QString& password,
                      std::function<void(const Result&)> done) = 0;
};

} // namespace tavrin
