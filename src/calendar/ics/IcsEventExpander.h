#pragma once

#include "calendar/ics/IcsExpansionBudget.h"
#include "calendar/ics/IcsTimeZoneResolver.h"
#include "calendar/ics/IcsWindow.h"
#include "sources/CalendarEventStore.h"

#include <QStringList>

namespace tavrin {

// The events of one VCALENDAR that overlap a window, with recurring series expanded: DTSTART,
// RRULE, RDATE, EXDATE and RECURRENCE-ID overrides (a moved occurrence appears once, at its
// new time; RANGE=THISANDFUTURE moves the later ones too, and is a series itself, with its own
// rules and dates, when the calendar holds no series of its UID). Zoned times use their TZID, a
// DTEND without a zone the DTSTART's zone, floating times the calendar's X-WR-TIMEZONE or else
// the window's local zone, dates the local zone; the end comes from DTEND or DURATION. A rule
// written with its name repeated (RRULE:RRULE:FREQ=...) is read after the repeated name. Of
// several versions of one component only the highest SEQUENCE counts; cancelled events and
// occurrences are left out. Events come in component order, the occurrences of a series by
// start.
class IcsEventExpander {
public:
    // vcalendar is borrowed and must outlive the expander. The budget bounds the recurrence
    // work and the occurrences per event; one budget serves all calendars of one read.
    IcsEventExpander(icalcomponent* vcalendar, IcsWindow window, IcsExpansionBudget& budget);

    // Appends the overlapping events. A malformed event, one with an impossible date or an end
    // past the year 9999, is left out with a warning; a TZID that names no zone (its times are
    // read in the local zone), an unreadable rule (the first occurrence is kept) and a series
    // walked past the iteration bound before the window each add a warning.
    void expand(QList<CalendarEventStore::Event>& events, QStringList& warnings);

private:
    icalcomponent* vcalendar_;
    IcsWindow window_;
    IcsTimeZoneResolver resolver_;
    IcsExpansionBudget& budget_;
};

} // namespace tavrin
