/*
 * Turns a calendar access failure into the Error a load fails with, whose text comes from the same
 * switch.
 */
#include "sources/CalendarAccessError.h"

namespace tavrin {

QString localizedDescription(CalendarAccessError error) {
    switch (error) {
    case CalendarAccessError::denied:
        return QStringLiteral("Calendar access is required to read today's lessons.");
    }
    return {};
}

Error makeError(CalendarAccessError error) {
    return Error(localizedDescription(error), Error::Kind::calendarAccessDenied);
}

} // namespace tavrin
