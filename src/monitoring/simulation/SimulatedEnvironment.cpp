/*
 * Wires one settable clock, one hand-driven scheduler and two recorders into an environment for a
 * driver. Every environment handed out shares these same objects, so what a driver did during a
 * tick can be read back from them afterwards.
 */
#include "monitoring/simulation/SimulatedEnvironment.h"

namespace tavrin {

SimulatedEnvironment::SimulatedEnvironment(Date start)
    : clock(std::make_shared<SettableDateProvider>(start))
    , scheduler(std::make_shared<SteppedWorkflowScheduler>())
    , presenter(std::make_shared<RecordingTeachingPresenter>(clock))
    , notificationCenter(std::make_shared<RecordingNotificationCenter>()) {}

AppEnvironment
SimulatedEnvironment::environment(std::shared_ptr<LessonScheduleProviding> schedule,
                                  std::shared_ptr<DebugLogService> logger, const QTimeZone& zone,
                                  std::shared_ptr<CalendarSourceStatusBoard> calendarStatus) const {
    AppEnvironment environment;
    if (calendarStatus)
        environment.calendarStatus = std::move(calendarStatus);
    environment.scheduleStore = std::move(schedule);
    environment.workflowEngine = std::make_shared<LessonWorkflowEngine>(clock);
    environment.notificationPresenter = presenter;
    environment.scheduler = scheduler;
    // The logger is copied here and moved from only further down, so this line has to stay above
    // that move.
    environment.systemNotificationScheduler =
        std::make_shared<SystemNotificationScheduler>(notificationCenter, logger, clock, zone);
    environment.dateProvider = clock;
    environment.debugLogger = std::move(logger);
    return environment;
}

void SimulatedEnvironment::tickAt(Date now) const {
    // The clock moves first, so the callback that the tick runs already reads the new time.
    clock->set(now);
    scheduler->tick();
}

} // namespace tavrin
