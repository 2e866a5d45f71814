#include "PrivateBus.h"
#include "TestLessons.h"

#include "app/TavrinApplication.h"
#include "monitoring/simulation/SimulatedEnvironment.h"
#include "sources/StaticLessonScheduleStore.h"
#include "ui/windows/settings/SettingsView.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Stands in for the system's sleep: wakes when the test says.
class ScriptedSleep final : public SystemSleepWatching {
public:
    void watch(std::function<void()> woke) override { woke_ = std::move(woke); }
    void wake() const {
        if (woke_)
            woke_();
    }

private:
    std::function<void()> woke_;
};

class TavrinApplicationTest : public ::testing::Test {
protected:
    TavrinApplicationTest() {
        QApplication::setQuitOnLastWindowClosed(true);
        // The application asks the desktop's portal for its shortcut on the session bus: here a
        // bus of the test's own where none runs, never the session's, whose portal would start
        // the machine's keyring over the real home.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    }
    ~TavrinApplicationTest() override { QApplication::setQuitOnLastWindowClosed(true); }

    std::unique_ptr<TavrinApplication> makeApp(std::optional<QString> trayHost) {
        const QList<Lesson> lessons{test::makeLesson(QStringLiteral("Anna"), TeachingPlatform::zoom,
                                                     simulation.clock->now() + 600, 1500)};
        AppEnvironment environment =
            simulation.environment(std::make_shared<StaticLessonScheduleStore>(lessons), logger);
        environment.settings = std::make_shared<AppSettings>(
            std::make_shared<QSettings>(logFolder.filePath(QStringLiteral("Tavrin.conf")),
                                        QSettings::IniFormat),
            nullptr);
        environment.calendarChanges = calendarChanges;
        environment.sleepWatching = sleep;
        return std::make_unique<TavrinApplication>(*qApp, std::move(environment),
                                                   [trayHost] { return trayHost; });
    }

    // Lets the application finish launching.
    static void launch() { QCoreApplication::processEvents(); }

    bool logged(const QString& message) const {
        for (const QString& line : logger->latestLines())
            if (line.section(QLatin1Char(' '), 1) == message)
                return true;
        return false;
    }

    test::PrivateBus bus;
    QTemporaryDir logFolder;
    std::shared_ptr<DebugLogService> logger = std::make_shared<DebugLogService>(logFolder.path());
    SimulatedEnvironment simulation{Date(1'772'438'400)};
    std::shared_ptr<CalendarChanges> calendarChanges = std::make_shared<CalendarChanges>();
    const std::shared_ptr<ScriptedSleep> sleep = std::make_shared<ScriptedSleep>();
};

TEST_F(TavrinApplicationTest, StartsMonitoringOnceOnConstructionBeforeAnyWindow) {
    const auto app = makeApp(QStringLiteral("XEmbed"));
    EXPECT_EQ(simulation.scheduler->starts(), 1);
    EXPECT_EQ(app->driver().lessons().size(), 1);
    EXPECT_FALSE(app->trayOrWindow().panel().isVisible());
    EXPECT_EQ(app->trayOrWindow().trayIcon(), nullptr);
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());

    launch();
    EXPECT_EQ(simulation.scheduler->starts(), 1);
    EXPECT_TRUE(app->trayOrWindow().usesTray());
    ASSERT_NE(app->trayOrWindow().trayIcon(), nullptr);
    EXPECT_TRUE(app->trayOrWindow().trayIcon()->isVisible());
    EXPECT_FALSE(app->trayOrWindow().panel().isVisible());
    EXPECT_TRUE(logged(QStringLiteral("tray icon shown host=XEmbed")));
}

TEST_F(TavrinApplicationTest, OpensTheWelcomeOnceAtLaunchUntilItIsCompleted) {
    for (const bool completed : {false, true}) {
        SCOPED_TRACE(completed ? "completed" : "not completed");
        const auto app = makeApp(QStringLiteral("XEmbed"));
        app->driver().settings()->setHasCompletedWelcome(completed);
        EXPECT_EQ(app->windows().openWindow(QStringLiteral("setup")), nullptr);
        launch();
        EXPECT_EQ(app->windows().openWindow(QStringLiteral("setup")) != nullptr, !completed);
        if (completed)
            continue;
        // The panel opens beside it and stays open; showing it again opens no second welcome.
        app->windows().openWindow(QStringLiteral("setup"))->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app->showPanel();
        QCoreApplication::processEvents();
        EXPECT_TRUE(app->trayOrWindow().panel().isVisible());
        EXPECT_EQ(app->windows().openWindow(QStringLiteral("setup")), nullptr);
        app->trayOrWindow().panel().close();
    }
}

TEST_F(TavrinApplicationTest, ACalendarThatChangesIsLoadedAgainAtTheNextTick) {
    const auto app = makeApp(QStringLiteral("XEmbed"));
    int loads = 0;
    QObject::connect(&app->driver(), &LessonMonitor::lessonsChanged, [&loads] { ++loads; });
    simulation.tickAt(simulation.clock->now() + 1);
    EXPECT_EQ(loads, 0);

    calendarChanges->notify();
    calendarChanges->notify();
    simulation.tickAt(simulation.clock->now() + 1);
    EXPECT_EQ(loads, 1);
    simulation.tickAt(simulation.clock->now() + 1);
    EXPECT_EQ(loads, 1);
}

TEST_F(TavrinApplicationTest, WithoutATrayThePanelIsAWindowThatClosingOnlyHides) {
    const auto app = makeApp(std::nullopt);
    launch();
    BellPanel& panel = app->trayOrWindow().panel();
    EXPECT_FALSE(app->trayOrWindow().usesTray());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(panel.isPopup());
    // Titled after the driver's label, so that the task bar tells the state.
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("Anna \u2013 Tavrin"));
    simulation.tickAt(simulation.clock->now() + 600 - 240);
    EXPECT_EQ(app->driver().menuTitle(), QStringLiteral("Prepare"));
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("Prepare \u2013 Tavrin"));
    EXPECT_TRUE(logged(QStringLiteral("no tray host, panel shown as a window")));

    panel.close();
    EXPECT_FALSE(panel.isVisible());
    // A second start asks for the panel again.
    app->showPanel();
    EXPECT_TRUE(panel.isVisible());
}

TEST_F(TavrinApplicationTest, ClosingEveryWindowKeepsTheApplicationAndMonitoringRunning) {
    const auto app = makeApp(std::nullopt);
    launch();
    app->windows().open(AppWindow::help());
    app->windows().open(AppWindow::settings());
    for (const QString& identifier : {QStringLiteral("help"), QStringLiteral("settings")})
        app->windows().openWindow(identifier)->close();
    app->trayOrWindow().panel().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(app->windows().openWindow(QStringLiteral("help")), nullptr);
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());

    // The tick still reaches the driver.
    const auto changes = std::make_shared<int>(0);
    QObject::connect(&app->driver(), &LessonMonitor::ticked, [changes] { ++*changes; });
    simulation.tickAt(simulation.clock->now() + 1);
    EXPECT_GT(*changes, 0);
}

TEST_F(TavrinApplicationTest, AWakeOfTheSystemPresentsTheStateThatHoldsThenAtOnce) {
    const auto app = makeApp(QStringLiteral("XEmbed"));
    launch();
    ASSERT_TRUE(simulation.presenter->actions().isEmpty());
    // Asleep through the preparation, awake ten seconds before Anna's lesson.
    simulation.clock->advance(590);
    sleep->wake();
    EXPECT_TRUE(logged(QStringLiteral("system woke")));
    ASSERT_EQ(simulation.presenter->actions().size(), 1);
    EXPECT_EQ(simulation.presenter->actions().first().state, LessonState::startNow);
}

TEST_F(TavrinApplicationTest, TheSettingsWindowHoldsTheSettingsViewOverTheDriversSettings) {
    const auto app = makeApp(std::nullopt);
    launch();
    app->windows().open(AppWindow::settings());
    QWidget* window = app->windows().openWindow(QStringLiteral("settings"));
    ASSERT_NE(window, nullptr);
    auto* view = window->findChild<SettingsView*>();
    ASSERT_NE(view, nullptr);
    view->soundToggle()->click();
    EXPECT_EQ(app->driver().settings()->playsSound(), view->soundToggle()->isChecked());
    window->close();
}

} // namespace
} // namespace tavrin
