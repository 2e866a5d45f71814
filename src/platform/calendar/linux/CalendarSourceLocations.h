#pragma once

#include <QStringList>
#include <QUrl>
#include <optional>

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

// The local calendars GNOME Calendar and Evolution keep under dataHome ($XDG_DATA_HOME):
// evolution/calendar/<uid>/calendar.ics, "system" (Personal) first, then by uid. A calendar
// the user has disabled (Enabled=false in its evolution/sources/<uid>.source under configHome,
// $XDG_CONFIG_HOME; "system" is described by system-calendar.source) is left out.
QStringList evolutionLocalCalendars(const QString& dataHome, const QString& configHome);

// The name the teacher gave path in GNOME Calendar or Evolution (the DisplayName of its source
// description under configHome; else "Personal" for the system calendar), when path is one of
// the local calendars found.
std::optional<QString> evolutionCalendarName(const QString& path, const QString& dataHome,
                                             const QString& configHome);

// The configured sources followed by the local calendars found, without repeats: what the
// application reads.
QStringList calendarSourcesOnThisMachine(const QStringList& stored, const QString& dataHome,
                                         const QString& configHome);

} // namespace tavrin
