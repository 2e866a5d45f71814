#pragma once

#include "TestEnvironment.h"
#include "TestLessons.h"

#include "model/SettableDateProvider.h"
#include "monitoring/MenuBarViewModel.h"
#include "monitoring/RecordingNotificationCenter.h"
#include "monitoring/SteppedWorkflowScheduler.h"
#include "ui/common/WindowOpening.h"

#include <QSettings>
#include <QTemporaryDir>

namespace tavrin::test {

// Answers every load with the current script: lessons, or a failure.
class ScriptedSchedule final : public LessonScheduleProviding {
public:
    QCoro::Task<LessonsResult> lessonsForToday() override {
        ++calls;
        // A copy: GCC 12 moves a member named in co_return.
        LessonsResult result = next;
        co_return result;
    }
    LessonsResult next = QList<Lesson>{};
    int calls = 0;
};

class RecordingWindows final : public WindowOpening {
public:
    void open(const AppWindow& window) override { opened.append(window.identifier); }
    QStringList opened;
};

class NoBanners final : public TeachingNotificationPresenting {
public:
    void present(const TeachingAction& action) override { presented.append(action); }
    QList<TeachingAction> presented;
};

// A monitoring driver on a settable clock with a scripted schedule, ticking only when told.
struct PanelTestDriver {
    PanelTestDriver() {
        AppEnvironment environment;
        environment.scheduleStore = schedule;
        environment.workflowEngine = std::make_shared<LessonWorkflowEngine>(clock);
        environment.notificationPresenter = presenter;
        environment.scheduler = scheduler;
        environment.systemNotificationScheduler = std::make_shared<SystemNotificationScheduler>(
            std::make_shared<RecordingNotificationCenter>(), logger, clock);
        environment.dateProvider = clock;
        environment.debugLogger = logger;
        environment.settings = settings;
        driver = std::make_unique<MenuBarViewModel>(std::move(environment));
    }

    void start(const LessonsResult& firstLoad) {
        schedule->next = firstLoad;
        QCoro::waitFor(driver->start());
    }

    // Moves the clock and lets the driver recompute, as one heartbeat does.
    void tickAt(Date now) {
        clock->set(now);
        scheduler->tick();
    }

    QTemporaryDir folder;
    std::shared_ptr<SettableDateProvider> clock =
        std::make_shared<SettableDateProvider>(at(2026, 3, 2, 9, 0));
    std::shared_ptr<ScriptedSchedule> schedule = std::make_shared<ScriptedSchedule>();
    std::shared_ptr<NoBanners> presenter = std::make_shared<NoBanners>();
    std::shared_ptr<SteppedWorkflowScheduler> scheduler =
        std::make_shared<SteppedWorkflowScheduler>();
    std::shared_ptr<DebugLogService> logger = std::make_shared<DebugLogService>(folder.path());
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(
        std::make_shared<QSettings>(folder.filePath(QStringLiteral("settings.conf")),
                                    QSettings::IniFormat),
        nullptr);
    std::unique_ptr<MenuBarViewModel> driver;
};

} // namespace tavrin::test
