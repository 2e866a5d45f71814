#pragma once

#include "model/Date.h"
#include "sources/CalendarSourceStatus.h"

namespace tavrin {

// A calendar source that the last load could not read: its state as the calendar store
// published it, and since when it fails: the first load of the current run of loads that could
// not read it, on the driver's clock.
struct FailingCalendar {
    CalendarSourceStatus status;
    Date since;

    bool operator==(const FailingCalendar&) const = default;
};

} // namespace tavrin
