/*
 * Checks that the end of a system sleep, and not its beginning, calls the watcher back, and that a
 * lesson monitor woken this way reloads and presents once. A mock logind runs as a separate
 * process on a private bus, and the test asks it to send the sleep signal over the same connection
 * the watcher listens on. Signals arrive only while this process runs its event loop. Time is
 * simulated, so the clock has to be moved before the wake signal is sent. The last test uses a bus
 * that cannot be reached and expects one log line instead.
 */
#include "PrivateBus.h"
#include "ScriptedSchedule.h"
#include "TestEnvironment.h"
#include "TestLessons.h"

#include "monitoring/LessonMonitor.h"
#include "monitoring/simulation/SimulatedEnvironment.h"
#include "platform/power/SystemSleepWatcher.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::test::at;
using tavrin::test::PrivateBus;

namespace {

const QString logindName = QStringLiteral("org.freedesktop.login1");

// Runs the event loop until done() holds or ten seconds have passed; what done() says then.
bool eventually(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(10000);
    // The condition is asked before the first round, so one that already holds returns without
    // processing events.
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Asked once more, so that a condition met in the last round counts even if the deadline has
    // passed.
    return done();
}

bool dbusmockInstalled() {
    // A missing interpreter gives a negative result and a failed import a positive one; both read
    // as not installed.
    return QProcess::execute(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral("-c"), QStringLiteral("import dbusmock")}) == 0;
}

// python3-dbusmock's logind on the bus at `address`, which stands for the system bus.
class MockLogind {
public:
    explicit MockLogind(const QString& address) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Only the child sees this address as its system bus. The start does not wait for the mock
        // to take its name, so callers go through appears() before using it.
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
        process_.setProcessEnvironment(environment);
        process_.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-m"), QStringLiteral("dbusmock"),
                        QStringLiteral("--template"), QStringLiteral("logind")});
    }
    MockLogind(const MockLogind&) = delete;
    MockLogind& operator=(const MockLogind&) = delete;
    ~MockLogind() {
        // The wait lets the killed process end before its QProcess is destroyed. The test declares
        // the mock after the bus, so it goes first.
        process_.kill();
        process_.waitForFinished();
    }

    // Whether logind's name is on the bus within the deadline.
    static bool appears(const QDBusConnection& bus) {
        // Watching begins before the name is looked up. The other way round, a name taken between
        // the two steps would be missed and the full ten seconds waited out.
        QDBusServiceWatcher watcher(logindName, bus, QDBusServiceWatcher::WatchForRegistration);
        bool registered = false;
        QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered,
                         [&registered] { registered = true; });
        return bus.interface()->isServiceRegistered(logindName) ||
               eventually([&registered] { return registered; });
    }

    // Has logind send PrepareForSleep(sleeping). Asked on the watcher's connection, which hears
    // the signal before the answer: the events processed after the answer deliver it.
    static void prepareForSleep(const QDBusConnection& bus, bool sleeping) {
        QDBusMessage emitting = QDBusMessage::createMethodCall(
            logindName, QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("EmitSignal"));
        // The arguments are the signal's interface, name and type signature, then an array of
        // variants. Here "b" announces one boolean, so the array holds one element.
        emitting << QStringLiteral("org.freedesktop.login1.Manager")
                 << QStringLiteral("PrepareForSleep") << QStringLiteral("b")
                 << QVariant::fromValue(QVariantList{QVariant::fromValue(QDBusVariant(sleeping))});
        const QDBusMessage reply = bus.call(emitting);
        EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
        QCoreApplication::processEvents();
    }

private:
    QProcess process_;
};

class SystemSleepWatcherTest : public ::testing::Test {
protected:
    // Declared before the logger, which takes its path while the members are built in order.
    QTemporaryDir logFolder;
    const std::shared_ptr<DebugLogService> logger =
        std::make_shared<DebugLogService>(logFolder.path());
    const SimulatedEnvironment simulation{at(2026, 3, 2, 9, 50)};
    const Lesson anna = test::makeLesson(QStringLiteral("Anna"), TeachingPlatform::zoom,
                                         at(2026, 3, 2, 10, 0), 3000);
};

TEST_F(SystemSleepWatcherTest, AWakeReloadsAtOnceAndPresentsTheStateThatHoldsThenOnce) {
    if (!dbusmockInstalled())
        TAVRIN_SKIP_FOR_MISSING_TOOL("python3-dbusmock is not installed");
    PrivateBus bus;
    const QDBusConnection system = bus.connect();
    const MockLogind logind(bus.address());
    ASSERT_TRUE(MockLogind::appears(system));

    const auto schedule = std::make_shared<test::ScriptedSchedule>();
    schedule->next = QList<Lesson>{anna};
    LessonMonitor driver(simulation.environment(schedule, logger));
    QCoro::waitFor(driver.start());
    simulation.scheduler->tick();
    // At 9:50, ten minutes before the lesson, nothing is due. What is presented later therefore
    // comes from the wake.
    ASSERT_TRUE(simulation.presenter->actions().isEmpty());
    SystemSleepWatcher watcher(logger, simulation.clock, system);
    int wakes = 0;
    watcher.watch([&] {
        ++wakes;
        driver.systemWoke();
    });

    // Asleep through the preparation and the one-minute warning, awake in the start-now window.
    MockLogind::prepareForSleep(system, true);
    // The clock jumps from 9:50 to ten seconds before the start without a tick, as a sleeping
    // machine runs none.
    simulation.clock->set(at(2026, 3, 2, 9, 59, 50));
    EXPECT_EQ(wakes, 0);
    // The one call is the load by start(); going to sleep adds none.
    EXPECT_EQ(schedule->calls, 1);
    EXPECT_TRUE(simulation.presenter->actions().isEmpty());

    MockLogind::prepareForSleep(system, false);
    ASSERT_TRUE(eventually([&] { return !simulation.presenter->actions().isEmpty(); }));
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(schedule->calls, 2);
    // A tick one second later is still in the same state, so it must add no second presentation,
    // and the alert keeps the time of the wake, 9:59:50.
    simulation.tickAt(at(2026, 3, 2, 9, 59, 51));
    ASSERT_EQ(simulation.presenter->actions().size(), 1);
    EXPECT_EQ(simulation.presenter->actions().first().state, LessonState::startNow);
    EXPECT_EQ(simulation.presenter->alerts().first().at, at(2026, 3, 2, 9, 59, 50));
}

TEST_F(SystemSleepWatcherTest, WithoutASystemBusItNeverCallsBackAndSaysSoOnce) {
    // The inner scope ends the watcher, and with it its use of the connection, before the
    // connection is removed by name.
    const QString name = QStringLiteral("no-system-bus");
    {
        SystemSleepWatcher watcher(logger, simulation.clock,
                                   QDBusConnection::connectToBus(
                                       QStringLiteral("unix:path=/nonexistent/tavrin-bus"), name));
        watcher.watch([] { ADD_FAILURE() << "woke without a bus"; });
        QCoreApplication::processEvents();
    }
    QDBusConnection::disconnectFromBus(name);
    ASSERT_EQ(logger->latestLines().size(), 1);
    EXPECT_TRUE(logger->latestLines().first().endsWith(
        QStringLiteral(" sleep watch off reason=no system bus")));
}

} // namespace
