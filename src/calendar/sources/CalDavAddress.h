#pragma once

#include <QString>
#include <QUrl>
#include <expected>

namespace tavrin {

// A CalDAV location as "calendarSources" stores it: "caldavs://[user@]host[:port]/path/" is
// read over https, "caldav://..." over plain http, which only a loopback host (127.0.0.0/8,
// ::1, localhost) may use, since a password and lessons would otherwise cross the network
// readable by anyone on the way. A collection's path names one calendar; the server's root or
// a principal names the account, whose calendars are all read. The location never holds a
// password.
struct CalDavAddress {
    // http or https, without user info.
    QUrl url;
    // The user name the server is asked as; may be empty.
    QString user;

    // The address of a stored location, or why it is refused.
    static std::expected<CalDavAddress, QString> parse(const QString& location);
    // The address of a server as a teacher types it: "cloud.example.com" (https), an https
    // address with a path, or an http one on a loopback host.
    static std::expected<CalDavAddress, QString> ofServer(const QString& typed,
                                                          const QString& user);
    static bool isLoopback(const QString& host);
    static bool isCalDavLocation(const QString& location);

    // "caldavs://user@host[:port]/path/": the stored form of this address.
    QString location() const;
    // The same server and user at another path (a collection the server named).
    CalDavAddress at(const QUrl& other) const;
    // The account the password is kept for (calDavAccountKey of the location).
    QString accountKey() const;
    // "user@host", or the host alone without a user.
    QString accountName() const;
};

} // namespace tavrin
