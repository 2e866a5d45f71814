#pragma once

#include "calendar/ics/IcsExpansionBudget.h"

#include <QString>
#include <libical/ical.h>
#include <optional>

namespace tavrin {

// What libical's first use of an embedded VTIMEZONE costs: it walks every STANDARD and
// DAYLIGHT observance from its DTSTART up to five years past the later of the year asked for
// and the current year, one change per occurrence. A rule of every second from year 1 is
// billions of changes (minutes of work); a real zone changes a few times a year. The same
// walk is done here first, within the caps of event rules, so that a zone is handed to
// libical only when its expansion is known to be small.
class IcsTimeZoneRules {
public:
    // Why the zone must not be used (its times are then read as for an unknown TZID), or
    // nothing when its observances expand up to lastYear within the budget, which is charged.
    // A rule repeating more often than daily is refused without walking it.
    static std::optional<QString> refusal(icaltimezone* zone, int lastYear,
                                          IcsExpansionBudget& budget);
};

} // namespace tavrin
