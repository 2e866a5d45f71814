/*
 * Cleans the list of calendar addresses from the settings and sorts each address into a kind, by
 * its leading characters first and its URL scheme after.
 */
#include "calendar/sources/CalendarSourceLocations.h"

#include <QDir>

namespace tavrin {

QStringList configuredCalendarSources(const QStringList& stored) {
    QStringList sources;
    for (const QString& source : stored) {
        if (!source.trimmed().isEmpty())
            sources.append(source.trimmed());
    }
    return sources;
}

// The tests run from the plainest form to the most general. Just the field that belongs to the
// kind is filled, and a refusal carries its reason.
CalendarLocation resolveCalendarLocation(const QString& location) {
    using Kind = CalendarLocation::Kind;
    // mid(1) drops the tilde and keeps the slash: with the home folder /home/a, "~/b.ics" becomes
    // "/home/a/b.ics".
    if (location.startsWith(QLatin1String("~/")))
        return {Kind::path, {}, {}, QDir::homePath() + location.mid(1), {}};
    if (location.startsWith(QLatin1Char('/')))
        return {Kind::path, {}, {}, location, {}};
    if (CalDavAddress::isCalDavLocation(location)) {
        auto address = CalDavAddress::parse(location);
        if (!address)
            return {Kind::refused, {}, {}, {}, address.error()};
        return {Kind::caldav, {}, std::move(*address), {}, {}};
    }
    const QUrl url(location);
    const QString scheme = url.scheme().toLower();
    static const QStringList subscriptions{QStringLiteral("http"), QStringLiteral("https"),
                                           QStringLiteral("webcal"), QStringLiteral("webcals")};
    if (subscriptions.contains(scheme))
        return {Kind::subscription, url, {}, {}, {}};
    // A file URL whose path is not absolute falls through to the refusal by scheme below.
    if (scheme == QLatin1String("file") && url.isLocalFile() &&
        url.toLocalFile().startsWith(QLatin1Char('/')))
        return {Kind::path, {}, {}, url.toLocalFile(), {}};
    if (!scheme.isEmpty())
        return {Kind::refused,
                {},
                {},
                {},
                QStringLiteral("unsupported address scheme %1: (a calendar is a file, a folder, "
                               "an http, https or webcal address, or a caldavs:// account)")
                    .arg(scheme)};
    // Without a scheme or a leading slash, as in "school/b.ics", the answer would depend on the
    // folder the process runs in.
    return {Kind::refused,
            {},
            {},
            {},
            QStringLiteral("relative path (give the full path, or one starting with ~/)")};
}

} // namespace tavrin
