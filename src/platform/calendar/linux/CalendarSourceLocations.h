#pragma once

#include <QSettings>
#include <QStringList>

namespace tavrin {

// The calendar sources listed in the setting "calendarSources" (absolute paths of .ics files
// and folders, and http/https/webcal URLs), in their order. Only reads the settings.
QStringList configuredCalendarSources(const QSettings& settings);

// The local calendars GNOME Calendar and Evolution keep under dataHome ($XDG_DATA_HOME):
// evolution/calendar/<uid>/calendar.ics, "system" (Personal) first, then by uid.
QStringList evolutionLocalCalendars(const QString& dataHome);

// The configured sources followed by the local calendars found, without repeats: what the
// application reads.
QStringList calendarSourcesOnThisMachine(const QSettings& settings, const QString& dataHome);

} // namespace tavrin
