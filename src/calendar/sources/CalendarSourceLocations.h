#pragma once

#include "calendar/sources/CalDavAddress.h"

#include <QStringList>
#include <QUrl>
#include <optional>

namespace tavrin {

// The readable entries of the setting "calendarSources" (absolute paths of .ics files and
// folders, http/https/webcal URLs, and caldav/caldavs locations) as given, in their order: trimmed,
// blank ones left out.
QStringList configuredCalendarSources(const QStringList& stored);

// What one listed calendar source names. A path is absolute or starts with ~/ (the home
// folder); http, https, webcal and webcals addresses are subscriptions, file: URLs paths;
// caldav and caldavs locations CalDAV calendars or accounts (CalDavAddress).
struct CalendarLocation {
    enum class Kind { subscription, path, caldav, refused };
    Kind kind = Kind::refused;
    QUrl url;                            // subscription
    std::optional<CalDavAddress> calDav; // caldav
    QString path;                        // path
    QString reason;                      // refused: why, for the log and the user
};
CalendarLocation resolveCalendarLocation(const QString& location);

} // namespace tavrin
