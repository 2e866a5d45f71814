#pragma once

#include "model/Date.h"

#include <QTimeZone>

namespace tavrin {

// The time window a calendar is read for, and the zone of its floating times and dates (the
// viewer's zone).
struct IcsWindow {
    Date start;
    Date end;
    QTimeZone localZone;

    bool operator==(const IcsWindow&) const = default;

    // The first and the last local day the window covers.
    QDate firstDay() const { return start.toQDateTime().toTimeZone(localZone).date(); }
    QDate lastDay() const { return (end - 1).toQDateTime().toTimeZone(localZone).date(); }
};

} // namespace tavrin
