#pragma once

#include "calendar/ics/IcsExpansionBudget.h"

#include <QString>
#include <libical/ical.h>
#include <memory>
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
    struct ZoneDeleter {
        void operator()(icaltimezone* zone) const { icaltimezone_free(zone, 1); }
    };
    using Zone = std::unique_ptr<icaltimezone, ZoneDeleter>;

    // A copy of the zone whose yearly observances start at their first change in firstYear or
    // later instead of at their DTSTART (often 1601, at times year 1), so that libical expands
    // a few changes where it would expand centuries; offsets from firstYear on are the same,
    // and earlier instants take the offset before the first change. An observance libical
    // could not jump ahead exactly (COUNT, INTERVAL, no BYMONTH, several rules) keeps its
    // start. Nothing when libical makes no zone of the copy.
    static Zone startingFrom(icaltimezone* zone, int firstYear);

    // Why the zone must not be used (its times are then read as for an unknown TZID), or
    // nothing when its observances expand up to lastYear within the budget, which is charged.
    // A rule repeating more often than daily is refused without walking it.
    static std::optional<QString> refusal(icaltimezone* zone, int lastYear,
                                          IcsExpansionBudget& budget);
};

} // namespace tavrin
