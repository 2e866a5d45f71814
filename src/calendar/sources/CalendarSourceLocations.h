#pragma once

#include <QStringList>
#include <QUrl>

namespace tavrin {

// The readable entries of the setting "calendarSources" (absolute paths of .ics files and
// folders, and http/https/webcal URLs) as given, in their order: trimmed, blank ones left out.
QStringList configuredCalendarSources(const QStringList& stored);

// What one listed calendar source names. A path is absolute or starts with ~/ (the home
// folder); http, https, webcal and webcals addresses are subscriptions, file: URLs paths.
struct CalendarLocation {
    enum class Kind { subscription, path, refused };
    Kind kind = Kind::refused;
    QUrl url;       // subscription
    QString path;   // path
    QString reason; // refused: why, for the log and the user
};
CalendarLocation resolveCalendarLocation(const QString& location);

} // namespace tavrin
