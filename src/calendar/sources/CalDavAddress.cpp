/*
 * Converts between the stored caldav(s) form of an address and the http(s) URL with a separate
 * user name that requests need. Stored and typed addresses enter by different ways but both end in
 * checked(), which applies the shared rules on host, plain http and URL parts. location() goes the
 * other way, and the account key is derived from its text, so a change to the stored form changes
 * what keys are made from.
 */
#include "calendar/sources/CalDavAddress.h"

#include "monitoring/CalDavPasswords.h"

#include <QHostAddress>

namespace tavrin {

namespace {

const QString plainHttpReason = QStringLiteral(
    "plain http is read only from this computer (give a caldavs:// or https:// address)");

// Expects the scheme already mapped to lower-case http or https. The user comes as its own
// argument because the user info is stripped from the URL here.
std::expected<CalDavAddress, QString> checked(QUrl url, const QString& user) {
    if (!url.isValid() || url.host().isEmpty())
        return std::unexpected(QStringLiteral("not a CalDAV address with a host"));
    if (url.scheme() == u"http" && !CalDavAddress::isLoopback(url.host()))
        return std::unexpected(plainHttpReason);
    url.setUserInfo({});
    url.setQuery(QString());
    url.setFragment(QString());
    if (url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    return CalDavAddress{std::move(url), user};
}

} // namespace

// No name is looked up: QHostAddress parses only numeric addresses, so a host name other than
// localhost is refused even if it resolves to 127.0.0.1.
bool CalDavAddress::isLoopback(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool CalDavAddress::isCalDavLocation(const QString& location) {
    const QString scheme = QUrl(location).scheme().toLower();
    return scheme == u"caldav" || scheme == u"caldavs";
}

std::expected<CalDavAddress, QString> CalDavAddress::parse(const QString& location) {
    QUrl url(location.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme != u"caldav" && scheme != u"caldavs")
        return std::unexpected(QStringLiteral("not a caldav:// or caldavs:// address"));
    if (!url.password().isEmpty())
        return std::unexpected(QStringLiteral(
            "the address holds a password (Tavrin keeps it in the desktop's keyring instead)"));
    const QString user = url.userName();
    url.setScheme(scheme == u"caldavs" ? QStringLiteral("https") : QStringLiteral("http"));
    return checked(std::move(url), user);
}

std::expected<CalDavAddress, QString> CalDavAddress::ofServer(const QString& typed,
                                                              const QString& user) {
    const QString trimmed = typed.trimmed();
    if (isCalDavLocation(trimmed)) {
        auto address = parse(trimmed);
        // A user name given separately wins over one inside the address.
        if (address && !user.isEmpty())
            address->user = user;
        return address;
    }
    QUrl url = QUrl::fromUserInput(trimmed);
    if (!trimmed.contains(QLatin1String("://")))
        url.setScheme(QStringLiteral("https"));
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return std::unexpected(QStringLiteral("not a server address"));
    url.setScheme(scheme);
    return checked(std::move(url), user.isEmpty() ? url.userName() : user);
}

QString CalDavAddress::location() const {
    QUrl stored = url;
    stored.setScheme(url.scheme() == u"https" ? QStringLiteral("caldavs")
                                              : QStringLiteral("caldav"));
    stored.setUserName(user);
    // Full encoding lets parse() read the text back strictly: user "x@y" is written as "x%40y" and
    // decoded again there.
    return stored.toString(QUrl::FullyEncoded);
}

// Strips the same parts as checked(), so that location() of the result has the usual form.
CalDavAddress CalDavAddress::at(const QUrl& other) const {
    QUrl moved = other;
    moved.setUserInfo({});
    moved.setQuery(QString());
    moved.setFragment(QString());
    return CalDavAddress{std::move(moved), user};
}

QString CalDavAddress::accountKey() const {
    return calDavAccountKey(location());
}

QString CalDavAddress::accountName() const {
    return user.isEmpty() ? url.host() : user + QLatin1Char('@') + url.host();
}

} // namespace tavrin
