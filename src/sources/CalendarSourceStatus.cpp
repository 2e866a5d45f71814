/*
 * Derives what can be told about a calendar source from its location text and its last read. The
 * kind is judged first, and both the short name and the form fit for logs branch on it. For a path
 * the kind depends on the disk at that moment, so it can change between calls.
 */
#include "sources/CalendarSourceStatus.h"

#include <QFileInfo>
#include <QUrl>

namespace tavrin {

namespace {

bool isSubscriptionScheme(const QString& scheme) {
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"),
                                     QStringLiteral("webcal"), QStringLiteral("webcals")};
    return schemes.contains(scheme.toLower());
}

bool isCalDavScheme(const QString& scheme) {
    return scheme.compare(QLatin1String("caldav"), Qt::CaseInsensitive) == 0 ||
           scheme.compare(QLatin1String("caldavs"), Qt::CaseInsensitive) == 0;
}

// Accepts both a file URL and a plain path, which is returned untouched.
QString pathOf(const QString& location) {
    const QUrl url(location);
    return url.isLocalFile() ? url.toLocalFile() : location;
}

} // namespace

CalendarSourceStatus::Kind CalendarSourceStatus::kindOf(const QString& location) {
    const QString scheme = QUrl(location).scheme();
    if (isSubscriptionScheme(scheme))
        return Kind::subscription;
    if (isCalDavScheme(scheme))
        return Kind::caldav;
    // A path that does not exist counts as a file, since isDir() is false for it.
    return QFileInfo(pathOf(location)).isDir() ? Kind::folder : Kind::file;
}

QString CalendarSourceStatus::nameOf(const QString& location) {
    if (kindOf(location) == Kind::subscription)
        return QUrl(location).host();
    if (kindOf(location) == Kind::caldav) {
        // Empty parts are skipped, so "/dav/team/work/" gives "work" despite its last slash.
        const QStringList segments = QUrl(location).path().split(u'/', Qt::SkipEmptyParts);
        return segments.isEmpty() ? QUrl(location).host() : segments.back();
    }
    QString path = pathOf(location);
    // fileName() is empty for a path ending in a slash, so "/home/plans/" is cut to give "plans".
    // The size check keeps the root "/", which then serves as its own name.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

CalendarSourceStatus::State CalendarSourceStatus::state() const {
    // Tests that a count exists, not its value: a calendar read with 0 events is ok.
    if (eventCount && failure.isEmpty())
        return State::ok;
    return usedForLessons && !downloading ? State::failed : State::notReadYet;
}

QString CalendarSourceStatus::shownLocation(const QString& location) {
    if (kindOf(location) != Kind::subscription && kindOf(location) != Kind::caldav)
        return location;
    const QUrl url(location);
    // port() is -1 when the URL names none. Building from host() also leaves out any user name and
    // password.
    const QString hostAndPort =
        url.port() == -1 ? url.host() : url.host() + QLatin1Char(':') + QString::number(url.port());
    // A path of just "/" hides nothing, so no dots are added for it.
    const bool hasSecret = url.path().size() > 1 || url.hasQuery() || url.hasFragment();
    return url.scheme() + QStringLiteral("://") + hostAndPort +
           (hasSecret ? QStringLiteral("/...") : QString());
}

} // namespace tavrin
