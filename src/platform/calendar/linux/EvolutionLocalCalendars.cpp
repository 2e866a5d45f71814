/*
 * Lists the calendar.ics files found under a data folder, gives them names, and merges them into
 * the configured sources. evolutionLocalCalendars() is the base of the other two functions: the
 * name lookup answers only for a path in that list, and the merge appends the list after the
 * configured sources. Nothing is cached here, so each call looks at the folders and the source
 * descriptions again.
 */
#include "platform/calendar/linux/EvolutionLocalCalendars.h"

#include "calendar/sources/CalendarSourceLocations.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace tavrin {

namespace {

// The source description of the local calendar uid ("system" is system-calendar.source).
QString sourceDescription(const QString& configHome, const QString& uid) {
    const QString sourceUid =
        uid == QLatin1String("system") ? QStringLiteral("system-calendar") : uid;
    return configHome + QStringLiteral("/evolution/sources/") + sourceUid +
           QStringLiteral(".source");
}

// Whether the source description of a local calendar leaves it enabled (so does a missing
// description).
bool isEnabled(const QString& configHome, const QString& uid) {
    const QString path = sourceDescription(configHome, uid);
    if (!QFileInfo(path).isFile())
        return true;
    const QSettings source(path, QSettings::IniFormat);
    // A description without the key falls back to true, so it takes an explicit false to hide a
    // calendar.
    return source.value(QStringLiteral("Data Source/Enabled"), true).toBool();
}

} // namespace

QStringList evolutionLocalCalendars(const QString& dataHome, const QString& configHome) {
    const QString root = dataHome + QStringLiteral("/evolution/calendar");
    QStringList uids = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // The listing is sorted by name, so "system" is taken out and put back in front. removeOne()
    // returns false when there is no such folder, and then nothing is prepended.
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

std::optional<QString> evolutionCalendarName(const QString& path, const QString& dataHome,
                                             const QString& configHome) {
    // Paths are compared as strings, so path must be spelled the way evolutionLocalCalendars()
    // builds it; a disabled calendar gets no name.
    if (!evolutionLocalCalendars(dataHome, configHome).contains(path))
        return std::nullopt;
    // The uid is the folder around the file: evolution/calendar/system/calendar.ics gives
    // "system".
    const QString uid = QFileInfo(path).dir().dirName();
    const QSettings source(sourceDescription(configHome, uid), QSettings::IniFormat);
    const QString name = source.value(QStringLiteral("Data Source/DisplayName")).toString();
    if (!name.trimmed().isEmpty())
        return name.trimmed();
    return uid == QLatin1String("system") ? QStringLiteral("Personal") : uid;
}

QStringList calendarSourcesOnThisMachine(const QStringList& stored, const QString& dataHome,
                                         const QString& configHome) {
    QStringList sources = configuredCalendarSources(stored);
    for (const QString& local : evolutionLocalCalendars(dataHome, configHome)) {
        if (!sources.contains(local))
            sources.append(local);
    }
    return sources;
}

} // namespace tavrin
