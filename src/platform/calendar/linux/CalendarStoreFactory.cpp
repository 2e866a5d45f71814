/*
 * Completes the caller's options with this platform's callbacks and builds the event store from
 * them. The folder watch depends on the caller's choice, the calendar names come from Evolution's
 * files, and the service callbacks are set only when a desktop service is given.
 */
#include "platform/calendar/CalendarStoreFactory.h"

#include "platform/calendar/linux/EvolutionLocalCalendars.h"
#include "platform/calendar/linux/InotifyFolderWatch.h"

#include <QStandardPaths>

namespace tavrin {

namespace {

QString dataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString configHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

} // namespace

std::shared_ptr<IcsCalendarEventStore>
CalendarStoreFactory::create(IcsCalendarEventStore::SourceList sources, QTimeZone localZone,
                             std::shared_ptr<const DateProviding> clock,
                             std::shared_ptr<DebugLogService> logger,
                             IcsCalendarEventStore::Options options, FolderWatching watching,
                             std::shared_ptr<DesktopCalendarService> desktop) {
    // Without watching, whatever watchFolder the caller put in the options is left as it is.
    if (watching == FolderWatching::writes)
        options.watchFolder = folderWatch();
    // The two base folders are looked up anew on each call, not once when the store is made.
    options.desktopCalendarName = [](const QString& location) {
        return evolutionCalendarName(location, dataHome(), configHome());
    };
    if (desktop) {
        // Each callback holds its own shared pointer, so the desktop service lives at least as
        // long as the callbacks do.
        options.serviceSource = [desktop](const QString& location) {
            return desktop->sourceFor(location);
        };
        options.serviceSettled = [desktop] { return desktop->settled(); };
        options.describeService = [desktop](const QString& location, CalendarSourceStatus& status) {
            desktop->describe(location, status);
        };
    }
    return std::make_shared<IcsCalendarEventStore>(std::move(sources), std::move(localZone),
                                                   std::move(clock), std::move(logger),
                                                   std::move(options));
}

FolderWatchFactory CalendarStoreFactory::folderWatch() {
    // Every call makes a separate watch, which the caller then owns.
    return [](const QByteArray& encodedFolderPath) -> std::unique_ptr<FolderWatch> {
        return std::make_unique<InotifyFolderWatch>(encodedFolderPath);
    };
}

} // namespace tavrin
