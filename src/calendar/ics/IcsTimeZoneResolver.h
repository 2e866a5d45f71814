#pragma once

#include "calendar/ics/IcsExpansionBudget.h"
#include "calendar/ics/IcsTimeZone.h"
#include "calendar/ics/IcsTimeZoneRules.h"
#include "calendar/ics/IcsWindow.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace tavrin {

// Finds the zone a TZID names within one VCALENDAR: a zone id of the system's time zone
// database (also behind a vendor prefix such as "/freeassociation.sourceforge.net/") becomes
// the system zone,
// which is fast and current; any other TZID uses the VTIMEZONE the calendar embeds, and without
// one a Windows zone name ("W. Europe Standard Time") its system zone, and an Outlook display
// name ("(UTC-05:00) Eastern Time (US and Canada)") its fixed offset. A VTIMEZONE whose
// observances cost too much to expand (IcsTimeZoneRules) is refused with a warning and the
// TZID read as if the calendar had none. Results are kept per TZID.
class IcsTimeZoneResolver {
public:
    // An embedded zone is read from the year before the window's (its observances start
    // there) to the year after it, its expansion charged to the budget.
    IcsTimeZoneResolver(icalcomponent* vcalendar, const IcsWindow& window,
                        IcsExpansionBudget& budget);

    // Nothing when the TZID names no known zone and the calendar has no VTIMEZONE for it.
    std::optional<IcsTimeZone> resolve(const QString& tzid);

private:
    std::optional<IcsTimeZone> lookUp(const QString& tzid);
    std::optional<IcsTimeZone> embedded(const QString& tzid);

    icalcomponent* vcalendar_;
    int firstYear_;
    int lastYear_;
    IcsExpansionBudget& budget_;
    // The copies of embedded zones that start near the window, which the zones resolved use.
    std::vector<IcsTimeZoneRules::Zone> copies_;
    QHash<QString, std::optional<IcsTimeZone>> resolved_;
};

} // namespace tavrin
