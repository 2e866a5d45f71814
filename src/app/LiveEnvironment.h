#pragma once

#include "calendar/sources/IcsCalendarEventStore.h"
#include "monitoring/AppEnvironment.h"

#include <QTimeZone>

namespace tavrin {

// The services of the running application: the one place that picks this system's
// implementations of them. Never fails.
AppEnvironment liveEnvironment();

// The parts of liveEnvironment() that need an environment with its clock, log and settings.
// The CalDAV services: the desktop's keyring of passwords, each change logged (never the
// password), shared by the calendar store and the settings window; and the finder of an
// account's calendars for the settings window.
void addLiveCalDav(AppEnvironment& environment);
// The calendar store over the settings' calendars and the desktop's, reading CalDAV calendars
// with the environment's keyring: its lesson chain becomes the schedule store, and
// fetchCalendarsAgain has its servers asked again at the next load. Returns the store, for a
// simulation that moves its clock on only once the store's downloads have finished.
std::shared_ptr<IcsCalendarEventStore> addLiveCalendars(AppEnvironment& environment,
                                                        const QTimeZone& zone);

} // namespace tavrin
