/*
 * Builds the list of calendars to read and sorts each entry by how it can be reached. Configured
 * entries are trimmed and come first; local calendars found on disk follow unless the same text is
 * already listed. Classifying an entry is a separate step that looks only at its text, so a path
 * that does not exist still resolves to a path.
 */
#include "platform/calendar/linux/CalendarSourceLocations.h"

#include <QDir>
#include <QFileInfo>

namespace tavrin {

QStringList configuredCalendarSources(const QSettings& settings) {
    QStringList sources;
    for (const QString& source : settings.value(QStringLiteral("calendarSources")).toStringList()) {
        if (!source.trimmed().isEmpty())
            sources.append(source.trimmed());
    }
    return sources;
}

namespace {

// Whether the source description of a local calendar leaves it enabled (so does a missing
// description).
bool isEnabled(const QString& configHome, const QString& uid) {
    const QString sourceUid =
        uid == QLatin1String("system") ? QStringLiteral("system-calendar") : uid;
    const QString path =
        configHome + QStringLiteral("/evolution/sources/") + sourceUid + QStringLiteral(".source");
    if (!QFileInfo(path).isFile())
        return true;
    const QSettings source(path, QSettings::IniFormat);
    // A description without the key counts as enabled, just as a missing description does.
    return source.value(QStringLiteral("Data Source/Enabled"), true).toBool();
}

} // namespace

CalendarLocation resolveCalendarLocation(const QString& location) {
    using Kind = CalendarLocation::Kind;
    // Dropping only the tilde keeps the slash: with home /home/anna, "~/cal/a.ics" becomes
    // "/home/anna/cal/a.ics". A form such as "~bob/a.ics" does not match and ends as a relative
    // path.
    if (location.startsWith(QLatin1String("~/")))
        return {Kind::path, {}, QDir::homePath() + location.mid(1), {}};
    // Plain paths are taken before any URL parsing, so a "#", "?" or "%" in a file name stays part
    // of the path.
    if (location.startsWith(QLatin1Char('/')))
        return {Kind::path, {}, location, {}};
    const QUrl url(location);
    const QString scheme = url.scheme().toLower();
    static const QStringList subscriptions{QStringLiteral("http"), QStringLiteral("https"),
                                           QStringLiteral("webcal"), QStringLiteral("webcals")};
    if (subscriptions.contains(scheme))
        return {Kind::subscription, url, {}, {}};
    if (scheme == QLatin1String("file") && url.isLocalFile() &&
        url.toLocalFile().startsWith(QLatin1Char('/')))
        return {Kind::path, {}, url.toLocalFile(), {}};
    if (!scheme.isEmpty())
        return {Kind::refused,
                {},
                {},
                QStringLiteral("unsupported address scheme %1: (a calendar is a file, a folder or "
                               "an http, https or webcal address)")
                    .arg(scheme)};
    return {Kind::refused,
            {},
            {},
            QStringLiteral("relative path (give the full path, or one starting with ~/)")};
}

QStringList evolutionLocalCalendars(const QString& dataHome, const QString& configHome) {
    const QString root = dataHome + QStringLiteral("/evolution/calendar");
    // The listing is sorted by name and is empty when the folder does not exist. With folders
    // "abc", "system" and "xyz", the next step yields "system", "abc", "xyz".
    QStringList uids = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (uids.removeOne(QStringLiteral("system")))
        uids.prepend(QStringLiteral("system"));
    QStringList calendars;
    for (const QString& uid : uids) {
        const QString path = root + QLatin1Char('/') + uid + QStringLiteral("/calendar.ics");
        if (QFileInfo(path).isFile() && isEnabled(configHome, uid))
            calendars.append(path);
    }
    return calendars;
}

QStringList calendarSourcesOnThisMachine(const QSettings& settings, const QString& dataHome,
                                         const QString& configHome) {
    QStringList sources = configuredCalendarSources(settings);
    for (const QString& local : evolutionLocalCalendars(dataHome, configHome)) {
        // The comparison is on the exact text of the entry, and a configured entry keeps its place
        // in the order.
        if (!sources.contains(local))
            sources.append(local);
    }
    return sources;
}

} // namespace tavrin
