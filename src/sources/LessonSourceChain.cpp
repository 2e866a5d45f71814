/*
 * Wires the calendar lesson store into the combined store, passing it through the optional stage
 * on the way.
 */
#include "sources/LessonSourceChain.h"

namespace tavrin {

LessonSourceChain
LessonSourceChain::build(std::shared_ptr<CalendarEventStore> events,
                         std::shared_ptr<const ManualLessonProviding> manualLessons,
                         std::shared_ptr<const DateProviding> clock, QTimeZone zone,
                         std::shared_ptr<DebugLogService> logger,
                         const CalendarStage& calendarStage,
                         std::shared_ptr<CalendarSourceStatusBoard> statusBoard) {
    LessonSourceChain chain;
    chain.calendarStore = std::make_shared<CalendarLessonStore>(
        std::move(events), clock, CalendarLessonParser(PlatformProfile::defaults()), zone, logger,
        std::move(statusBoard));
    // An empty std::function tests false, so without a stage the combined store reads the calendar
    // store itself. chain.calendarStore stays the unwrapped store either way.
    std::shared_ptr<LessonScheduleProviding> calendar =
        calendarStage ? calendarStage(chain.calendarStore) : chain.calendarStore;
    // clock, zone and logger were copied above because they are needed again here, their last use.
    chain.schedule = std::make_shared<CombinedLessonScheduleStore>(
        std::move(calendar), std::move(manualLessons), std::move(clock), std::move(zone),
        std::move(logger));
    return chain;
}

} // namespace tavrin
