#pragma once

#include "model/Error.h"

namespace tavrin {

// Why the calendar store cannot read the calendars.
enum class CalendarAccessError { denied };

// "Calendar access is required to read today's lessons."
QString localizedDescription(CalendarAccessError error);

// The error a load fails with: kind calendarAccessDenied and the description above.
Error makeError(CalendarAccessError error);

} // namespace tavrin
