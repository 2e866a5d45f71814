#pragma once

#include "calendar/sources/IcsCalendarEventStore.h"
#include "platform/calendar/DesktopCalendarService.h"

#include <QStringList>
#include <memory>

namespace tavrin {

// The calendar event store of this machine: the listed calendars read by the iCalendar engine,
// with what this system adds to it (a watch on calendar folders, the calendars the desktop
// keeps itself and the names it gave them).
class CalendarStoreFactory {
public:
    // Whether folders are watched for files written in place between two reads. A reader that
    // reads once, or a day in simulated time, need not pay for the watch.
    enum class FolderWatching { writes, none };

    // options' platform parts (watchFolder, desktopCalendarName, and with desktop the service's
    // serviceSource and serviceSettled) are filled in here. With desktop, sources should list
    // its calendars (DesktopCalendarService::sourcesWith).
    static std::shared_ptr<IcsCalendarEventStore>
    create(IcsCalendarEventStore::SourceList sources, QTimeZone localZone,
           std::shared_ptr<const DateProviding> clock, std::shared_ptr<DebugLogService> logger,
           IcsCalendarEventStore::Options options, FolderWatching watching,
           std::shared_ptr<DesktopCalendarService> desktop = nullptr);

    // This system's watch on a calendar folder.
    static FolderWatchFactory folderWatch();
};

} // namespace tavrin
