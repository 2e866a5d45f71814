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

QStringList evolutionLocalCalendars(const QString& dataHome) {
    const QString root = dataHome + QStringLiteral("/evolution/calendar");
    QStringList uids = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (uids.removeOne(QStringLiteral("system")))
        uids.prepend(QStringLiteral("system"));
    QStringList calendars;
    for (const QString& uid : uids) {
        const QString path = root + QLatin1Char('/') + uid + QStringLiteral("/calendar.ics");
        if (QFileInfo(path).isFile())
            calendars.append(path);
    }
    return calendars;
}

QStringList calendarSourcesOnThisMachine(const QSettings& settings, const QString& dataHome) {
    QStringList sources = configuredCalendarSources(settings);
    for (const QString& local : evolutionLocalCalendars(dataHome)) {
        if (!sources.contains(local))
            sources.append(local);
    }
    return sources;
}

} // namespace tavrin
