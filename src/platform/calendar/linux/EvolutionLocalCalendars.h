#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tavrin {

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
