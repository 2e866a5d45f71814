#pragma once

#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "model/LessonWorkflowEngine.h"
#include "monitoring/CalDavAccountFinding.h"
#include "monitoring/CalDavPasswords.h"
#include "monitoring/CalendarChanges.h"
#include "monitoring/LessonJoins.h"
#include "monitoring/LinkOpening.h"
#include "monitoring/PresentedAlerts.h"
#include "monitoring/SystemNotificationScheduler.h"
#include "monitoring/SystemSleepWatching.h"
#include "monitoring/TeachingNotificationPresenting.h"
#include "monitoring/WorkflowScheduling.h"
#include "settings/AppSettings.h"
#include "sources/CalendarSourceStatusBoard.h"
#include "sources/LessonScheduleProviding.h"

#include <functional>
#include <memory>

namespace tavrin {

// The long-lived services, built once at launch and owned by the monitoring driver. The
// running application's are built by liveEnvironment() (src/app/LiveEnvironment.h).
struct AppEnvironment {
    std::shared_ptr<LessonScheduleProviding> scheduleStore;
    std::shared_ptr<LessonWorkflowEngine> workflowEngine;
    std::shared_ptr<TeachingNotificationPresenting> notificationPresenter;
    std::shared_ptr<WorkflowScheduling> scheduler;
    std::shared_ptr<SystemNotificationScheduler> systemNotificationScheduler;
    std::shared_ptr<const DateProviding> dateProvider;
    std::shared_ptr<DebugLogService> debugLogger;
    std::shared_ptr<AppSettings> settings;
    // The alerts already presented; absent means the driver keeps them in memory.
    std::shared_ptr<PresentedAlerts> presentedAlerts;
    // Opens a lesson's meeting link; null where nothing can (no Join is offered then).
    std::shared_ptr<LinkOpening> linkOpener;
    // Tells when the system wakes from sleep; the application object has the driver's
    // systemWoke() called then. Null where nothing tells.
    std::shared_ptr<SystemSleepWatching> sleepWatching;
    // The state of each calendar source after the last load, for the settings window and the
    // driver's failing calendars; an environment whose calendar store publishes none shows an
    // empty board.
    std::shared_ptr<CalendarSourceStatusBoard> calendarStatus =
        std::make_shared<CalendarSourceStatusBoard>();
    // Told when a calendar brought other lessons between loads; the application connects it to
    // the driver's calendarChanged. An environment whose calendar store tells none never fires.
    std::shared_ptr<CalendarChanges> calendarChanges = std::make_shared<CalendarChanges>();
    // The lessons joined through Tavrin and the staying reminders closed, shared by the driver
    // and the banner presenter.
    std::shared_ptr<LessonJoins> lessonJoins = std::make_shared<LessonJoins>();
    // The keyring of CalDAV passwords, shared by the calendar store and the settings window, and
    // the finder of an account's calendars for the settings window; null where the environment
    // has none (the settings window then offers no CalDAV account).
    std::shared_ptr<CalDavPasswords> calDavPasswords;
    std::shared_ptr<CalDavAccountFinding> calDavAccounts;
    // Has the calendars read from servers (subscriptions, CalDAV) fetch again at the next load,
    // whatever their refetch interval says: the teacher asked to reload. None where nothing
    // fetches.
    std::function<void()> fetchCalendarsAgain;
};

} // namespace tavrin
