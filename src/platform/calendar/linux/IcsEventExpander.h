#pragma once

#include "platform/calendar/linux/IcsTimeZoneResolver.h"
#include "platform/calendar/linux/IcsWindow.h"
#include "sources/CalendarEventStore.h"

#include <QStringList>

namespace tavrin {

// The events of one VCALENDAR that overlap a window, with recurring series expanded: DTSTART,
// RRULE, RDATE, EXDATE and RECURRENCE-ID overrides (a moved occurrence appears once, at its
// new time). Zoned times use their TZID, floating times and dates the window's local zone;
// the end comes from DTEND or DURATION. Events come in component order, the occurrences of a
// series by start.
class IcsEventExpander {
public:
    // vcalendar is borrowed and must outlive the expander.
    IcsEventExpander(icalcomponent* vcalendar, IcsWindow window);

    // Appends the overlapping events. A malformed event is left out with a warning; so is a
    // TZID that names no zone (its times are read in the local zone).
    void expand(QList<CalendarEventStore::Event>& events, QStringList& warnings);

private:
    icalcomponent* vcalendar_;
    IcsWindow window_;
    IcsTimeZoneResolver resolver_;
};

} // namespace tavrin
