/*
 * Copies an event by position, so the order must match the struct; isAllDay and calendar are
 * dropped.
 */
#include "sources/CalendarLessonEvent.h"

namespace tavrin {

CalendarLessonEvent CalendarLessonEvent::from(const CalendarEventStore::Event& event) {
    return CalendarLessonEvent{event.title, event.start, event.end,         event.location,
                               event.notes, event.url,   event.meetingLinks};
}

} // namespace tavrin
