#pragma once

#include "calendar/sources/IcsCalendarEventStore.h"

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

    // options' platform parts (watchFolder, desktopCalendarName) are filled in here.
    static std::shared_ptr<IcsCalendarEventStore>
    create(IcsCalendarEventStore::SourceList sources, QTimeZone localZone,
           std::shared_ptr<const DateProviding> clock, std::shared_ptr<DebugLogService> logger,
           IcsCalendarEventStore::Options options, FolderWatching watching);

    // This system's watch on a calendar folder.
    static FolderWatchFactory folderWatch();

    // The configured sources followed by the calendars the desktop keeps itself, without
    // repeats: what the application reads. On Linux those are the local calendars of GNOME
    // Calendar and Evolution.
    static QStringList sourcesOnThisMachine(const QStringList& configured);
};

} // namespace tavrin
