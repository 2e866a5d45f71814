/*
 * Wires a LessonMonitor to test doubles and lets a test start it with a chosen first load. Member
 * initializers build the doubles first, then the constructor body moves them into the monitor as
 * one environment. The test keeps shared handles to the same objects, so it can change inputs and
 * read what was recorded.
 */
#pragma once

#include "ScriptedSchedule.h"
#include "TestEnvironment.h"
#include "TestLessons.h"

#include "monitoring/LessonMonitor.h"
#include "monitoring/simulation/RecordingLinkOpener.h"
#include "monitoring/simulation/SimulatedEnvironment.h"
#include "ui/common/WindowOpening.h"

#include <QSettings>
#include <QTemporaryDir>

namespace tavrin::test {

class RecordingWindows final : public WindowOpening {
public:
    void open(const AppWindow& window) override { opened.append(window.identifier); }
    QStringList opened;
};

// A monitoring driver on a simulated clock with a scripted schedule (and its calendar board)
// and a settings store of its own, ticking only when told.
struct PanelTestDriver {
    PanelTestDriver() {
        AppEnvironment environment =
            simulation.environment(schedule, logger, QTimeZone::systemTimeZone(), schedule->board);
        environment.settings = settings;
        environment.linkOpener = links;
        driver = std::make_unique<LessonMonitor>(std::move(environment));
    }

    void start(const LessonsResult& firstLoad) {
        schedule->next = firstLoad;
        // Blocks until the start coroutine finishes, so the caller can check results on its next
        // line.
        QCoro::waitFor(driver->start());
    }

    // Declared before logger and settings because their initializers take paths from it; members
    // are destroyed in reverse, so the folder goes last.
    QTemporaryDir folder;
    const SimulatedEnvironment simulation{at(2026, 3, 2, 9, 0)};
    const std::shared_ptr<SettableDateProvider> clock = simulation.clock;
    const std::shared_ptr<RecordingTeachingPresenter> presenter = simulation.presenter;
    std::shared_ptr<ScriptedSchedule> schedule = std::make_shared<ScriptedSchedule>();
    std::shared_ptr<RecordingLinkOpener> links = std::make_shared<RecordingLinkOpener>();
    std::shared_ptr<DebugLogService> logger = std::make_shared<DebugLogService>(folder.path());
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(
        std::make_shared<QSettings>(folder.filePath(QStringLiteral("settings.conf")),
                                    QSettings::IniFormat),
        nullptr);
    std::unique_ptr<LessonMonitor> driver;
};

} // namespace tavrin::test
