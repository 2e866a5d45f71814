#pragma once

#include "model/SettableDateProvider.h"
#include "monitoring/AppEnvironment.h"
#include "monitoring/simulation/RecordingNotificationCenter.h"
#include "monitoring/simulation/RecordingTeachingPresenter.h"
#include "monitoring/simulation/SteppedWorkflowScheduler.h"

#include <QTimeZone>
#include <memory>

namespace tavrin {

// The services of a monitoring driver that lives on a simulated clock: the clock moves and the
// tick comes only when told, alerts are recorded instead of shown and the backup plan goes to a
// recording notification centre. The one way the CLI's simulated day, the benchmarks and the
// driver tests build their drivers.
class SimulatedEnvironment {
public:
    explicit SimulatedEnvironment(Date start);

    // The environment for a driver that reads `schedule`, logs to `logger` and plans the backup
    // notifications in `zone`; calendarStatus is the board the schedule's calendar store
    // publishes to (none: an empty board). It carries no settings: the driver only hands them
    // to views.
    AppEnvironment
    environment(std::shared_ptr<LessonScheduleProviding> schedule,
                std::shared_ptr<DebugLogService> logger,
                const QTimeZone& zone = QTimeZone::systemTimeZone(),
                std::shared_ptr<CalendarSourceStatusBoard> calendarStatus = nullptr) const;

    // Sets the clock to `now` and delivers one tick.
    void tickAt(Date now) const;

    const std::shared_ptr<SettableDateProvider> clock;
    const std::shared_ptr<SteppedWorkflowScheduler> scheduler;
    const std::shared_ptr<RecordingTeachingPresenter> presenter;
    const std::shared_ptr<RecordingNotificationCenter> notificationCenter;
};

} // namespace tavrin
