#pragma once

#include "calendar/ics/IcsExpansionBudget.h"
#include "calendar/ics/IcsTimeZone.h"

#include <QHash>
#include <QString>
#include <optional>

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
    // Embedded zones are read up to lastYear and charged to the budget.
    IcsTimeZoneResolver(icalcomponent* vcalendar, int lastYear, IcsExpansionBudget& budget);

    // Nothing when the TZID names no known zone and the calendar has no VTIMEZONE for it.
    std::optional<IcsTimeZone> resolve(const QString& tzid);

private:
    std::optional<IcsTimeZone> lookUp(const QString& tzid);
    std::optional<IcsTimeZone> embedded(const QString& tzid);

    icalcomponent* vcalendar_;
    int lastYear_;
    IcsExpansionBudget& budget_;
    QHash<QString, std::optional<IcsTimeZone>> resolved_;
};

} // namespace tavrin
