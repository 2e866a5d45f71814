#pragma once

#include "platform/calendar/linux/IcsTimeZone.h"

#include <QHash>
#include <QString>
#include <optional>

namespace tavrin {

// Finds the zone a TZID names within one VCALENDAR: an IANA name (also behind a
// "/freeassociation.sourceforge.net/" prefix) or a Windows name becomes the system zone, which
// is fast and current; any other TZID uses the VTIMEZONE the calendar embeds. Results are kept
// per TZID.
class IcsTimeZoneResolver {
public:
    explicit IcsTimeZoneResolver(icalcomponent* vcalendar);

    // Nothing when the TZID names no known zone and the calendar has no VTIMEZONE for it.
    std::optional<IcsTimeZone> resolve(const QString& tzid);

private:
    std::optional<IcsTimeZone> lookUp(const QString& tzid) const;

    icalcomponent* vcalendar_;
    QHash<QString, std::optional<IcsTimeZone>> resolved_;
};

} // namespace tavrin
