#include "TestLessons.h"

#include "app/QuenlowApp.h"
#include "monitoring/simulation/SimulatedEnvironment.h"
#include "sources/StaticLessonScheduleStore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

class QuenlowAppTest : public ::testing::Test {
protected:
    // The flag belongs to the whole process and the application turns it off, so it is put back to
    // true before and after each test. A test that finds it false then knows that its own
    // application did it.
    QuenlowAppTest() { QApplication::setQuitOnLastWindowClosed(true); }
    ~QuenlowAppTest() override { QApplication::setQuitOnLastWindowClosed(true); }

    std::unique_ptr<QuenlowApp> makeApp() {
        return std::make_unique<QuenlowApp>(
            *qApp, simulation.environment(
                       std::make_shared<StaticLessonScheduleStore>(QList<Lesson>{
                           test::makeLesson(QStringLiteral("Anna"), TeachingPlatform::zoom,
                                            simulation.clock->now() + 600, 1500)}),
                       std::make_shared<DebugLogService>(logFolder.path())));
    }

    QTemporaryDir logFolder;
    SimulatedEnvironment simulation{Date(1'772'438'400)};
};

TEST_F(QuenlowAppTest, StartsMonitoringOnceOnConstructionBeforeAnyWindow) {
    const auto app = makeApp();
    EXPECT_EQ(simulation.scheduler->starts(), 1);
    EXPECT_EQ(app->driver().lessons().size(), 1);
    EXPECT_EQ(app->windows().openWindow(QStringLiteral("help")), nullptr);
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
}

TEST_F(QuenlowAppTest, ClosingEveryWindowKeepsTheApplicationAndMonitoringRunning) {
    const auto app = makeApp();
    app->windows().open(AppWindow::help());
    app->windows().open(AppWindow::settings());
    for (const QString& identifier : {QStringLiteral("help"), QStringLiteral("settings")})
        app->windows().openWindow(identifier)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(app->windows().openWindow(QStringLiteral("help")), nullptr);

    // The tick still reaches the driver.
    const auto changes = std::make_shared<int>(0);
    QObject::connect(&app->driver(), &MenuBarViewModel::currentActionChanged,
                     [changes] { ++*changes; });
    simulation.tickAt(simulation.clock->now() + 1);
    EXPECT_GT(*changes, 0);
}

} // namespace
} // namespace tavrin
