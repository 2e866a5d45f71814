#pragma once

#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "sources/CalendarEventStore.h"
#include "sources/CalendarLessonStore.h"
#include "sources/CombinedLessonScheduleStore.h"
#include "sources/ManualLessonEntry.h"

#include <QTimeZone>
#include <functional>
#include <memory>

namespace tavrin {

// The chain that gives today's lessons, built the one way the application, the command-line
// tool and the simulations share: the calendar event store, the calendar lesson store that
// parses its events, and the combined store that adds the manual lessons.
struct LessonSourceChain {
    // What the combined store asks for the calendar's lessons, given the calendar lesson store:
    // the store itself unless a caller wants to look at what it gives.
    using CalendarStage = std::function<std::shared_ptr<LessonScheduleProviding>(
        std::shared_ptr<CalendarLessonStore>)>;

    std::shared_ptr<CalendarLessonStore> calendarStore;
    // What the monitoring driver asks for today's lessons.
    std::shared_ptr<CombinedLessonScheduleStore> schedule;

    // "Today" is the day of clock's now in zone; the lessons are parsed with the default
    // platform profiles. statusBoard, when given, gets each calendar's count of today's lessons.
    static LessonSourceChain
    build(std::shared_ptr<CalendarEventStore> events,
          std::shared_ptr<const ManualLessonProviding> manualLessons,
          std::shared_ptr<const DateProviding> clock, QTimeZone zone,
          std::shared_ptr<DebugLogService> logger, const CalendarStage& calendarStage = {},
          std::shared_ptr<CalendarSourceStatusBoard> statusBoard = nullptr);
};

} // namespace tavrin
