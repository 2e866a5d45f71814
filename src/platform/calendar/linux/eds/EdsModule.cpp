// The module's one exported function (EdsCalendars.h): what tavrin and tavrin-cli look up
// after loading it.
#include "platform/calendar/linux/eds/EdsLiveCalendars.h"

extern "C" Q_DECL_EXPORT tavrin::EdsCalendars*
tavrin_eds_calendars_1(tavrin::EdsCalendars::Hooks hooks) {
    return new tavrin::EdsLiveCalendars(std::move(hooks));
}
