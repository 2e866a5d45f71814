/*
 * Tests LessonMonitor against a simulated clock, with scripted stores supplying the lessons and
 * recording objects catching alerts, backup notifications and opened links. A test usually sets
 * the clock, builds a driver and waits for its start, then advances the clock and fires scheduler
 * ticks by hand, and finally reads the driver, the presenter, the notification center or the log.
 * The clock has to be set before the start, because the first load already computes an action and
 * may present an alert for that moment. The driver under test and the fixture share the same
 * clock, scheduler, presenter and center, so moving the fixture's clock moves the driver's time.
 * Loads that must overlap or outlive the driver go through gates that the test opens in the order
 * it chooses. The parameterised suites run one such scenario over tables of times, reminders and
 * failing calendars.
 */
#include "ScriptedSchedule.h"
#include "TestEnvironment.h"
#include "TestLessons.h"

#include "monitoring/LessonMonitor.h"
#include "monitoring/simulation/RecordingLinkOpener.h"
#include "monitoring/simulation/SimulatedEnvironment.h"
#include "sources/CombinedLessonScheduleStore.h"
#include "sources/StaticLessonScheduleStore.h"

#include <QTemporaryDir>
#include <coroutine>
#include <gtest/gtest.h>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tavrin {
namespace {

using test::at;

// The duration is in seconds: 3000 from 10:00 ends the lesson at 10:50, which the title and
// wrap-up expectations below rely on.
Lesson lesson(const QString& name, TeachingPlatform platform, Date start, double duration) {
    return test::makeLesson(name, platform, start, duration);
}

// Answers each call with the next scripted result; the last one repeats.
class ScriptedStore final : public LessonScheduleProviding {
public:
    // The list must hold at least one result: with an empty one the index below would be min(0,
    // -1) = -1, out of range.
    explicit ScriptedStore(QList<LessonsResult> results)
        : results_(std::move(results)) {}
    // Completes without suspending, so a driver that awaits it has its result before the awaiting
    // call returns.
    QCoro::Task<LessonsResult> lessonsForToday() override {
        // The index stops at the last entry: with two results, calls 0, 1, 2 and 3 read entries 0,
        // 1, 1 and 1.
        const LessonsResult result = results_.at(std::min<qsizetype>(calls, results_.size() - 1));
        ++calls;
        co_return result;
    }
    // Public so that tests can check not only what was loaded but how often the driver asked.
    int calls = 0;

private:
    QList<LessonsResult> results_;
};

// A load that completes only when the test opens its gate.
struct Gate {
    // Empty while the load is still running; a failed load also fills it, since LessonsResult
    // carries either lessons or an error.
    std::optional<LessonsResult> result;
    // Null until a load suspends on the gate, and null again once it has been resumed.
    std::coroutine_handle<> waiter;

    // Resumes the waiting load inside this call, so whatever the driver does with the result has
    // happened by the time open returns. The result is stored first because the resumed coroutine
    // reads it at once. With no waiter the result just stays, and a later await finds it ready.
    void open(LessonsResult value) {
        result = std::move(value);
        // The handle is cleared before it is resumed, so opening the gate a second time cannot
        // resume a coroutine that has already run on.
        if (waiter)
            std::exchange(waiter, {}).resume();
    }

    // Awaitables are taken by value, so the awaiter only points at the gate.
    struct Awaiter {
        // Shared ownership: the awaiter lives in the suspended coroutine's frame and keeps the
        // gate alive there, even if the store and its list are gone.
        std::shared_ptr<Gate> gate;
        // A gate opened before the await skips the suspension altogether.
        bool await_ready() const noexcept { return gate->result.has_value(); }
        // Returning void means the coroutine stays suspended until open resumes it. A gate
        // remembers a single waiter, which is enough because each load makes its own gate.
        void await_suspend(std::coroutine_handle<> handle) const noexcept { gate->waiter = handle; }
        // Dereferencing is valid on both paths here: either await_ready saw a result, or open
        // stored one before resuming.
        LessonsResult await_resume() const { return *gate->result; }
    };
};

// Leaves each load hanging until the test opens its gate, so a test can finish loads in another
// order than they began, or after the driver is gone.
class GatedStore final : public LessonScheduleProviding {
public:
    QCoro::Task<LessonsResult> lessonsForToday() override {
        // One gate per call. It is appended before the coroutine suspends, so the test finds it in
        // the list as soon as the driver's call has returned.
        const auto gate = std::make_shared<Gate>();
        gates.append(gate);
        // A named awaiter: GCC 12 destroys a braced temporary awaited in place twice.
        Gate::Awaiter awaiter{gate};
        // The awaiter is a local of the coroutine, so it lives as long as the suspended load does.
        co_return co_await awaiter;
    }
    // In call order: gates[0] belongs to the first load, gates[1] to the second, and the size
    // doubles as the number of loads begun.
    QList<std::shared_ptr<Gate>> gates;
};

// With no manual lessons to fall back on, a calendar failure passes through
// CombinedLessonScheduleStore to the driver.
class NoManualLessons final : public ManualLessonProviding {
public:
    QList<ManualLessonEntry> manualLessons() const override { return {}; }
};

// Supplies the same entries at each call, for the case where manual lessons stand in for a
// calendar that fails.
class FixedManualLessons final : public ManualLessonProviding {
public:
    explicit FixedManualLessons(QList<ManualLessonEntry> entries)
        : entries_(std::move(entries)) {}
    QList<ManualLessonEntry> manualLessons() const override { return entries_; }

private:
    QList<ManualLessonEntry> entries_;
};

// How often a signal of the driver is emitted from now on.
template <typename Signal>
std::shared_ptr<int> countEmissions(LessonMonitor* driver, Signal signal) {
    // The counter is shared between the caller and the connected lambda, so neither depends on how
    // long the other lives.
    auto count = std::make_shared<int>(0);
    // The driver is also the context object, so the connection ends with it. Emissions before this
    // call are not counted, which is why the tests connect after the start.
    QObject::connect(driver, signal, driver, [count] { ++*count; });
    return count;
}

// Drops the first space-separated field of a log line and keeps the rest with its spaces, so that
// expectations need not contain what the logger puts in front: "X app started" becomes "app
// started".
QString message(const QString& line) {
    return line.section(QLatin1Char(' '), 1);
}

// Declaration order matters here: members are built top to bottom and destroyed in reverse. The
// folder must exist before the logger opens its log in it, and the simulation before the pointers
// copied out of it.
class LessonMonitorTest : public ::testing::Test {
protected:
    // The driver is built but not started, for tests that look at the idle state or must hold the
    // starting task themselves.
    std::unique_ptr<LessonMonitor> makeDriver(std::shared_ptr<LessonScheduleProviding> store) {
        return std::make_unique<LessonMonitor>(simulation.environment(std::move(store), logger));
    }

    // Blocks until the first load has finished. A GatedStore would never let that happen, since
    // its gate is opened only after the start was called, so the gated tests use makeDriver and
    // keep the task.
    std::unique_ptr<LessonMonitor> startedDriver(std::shared_ptr<LessonScheduleProviding> store) {
        auto driver = makeDriver(std::move(store));
        QCoro::waitFor(driver->start());
        return driver;
    }

    // For tests in which the lessons stay the same at every load and the number of loads is of no
    // interest.
    std::unique_ptr<LessonMonitor> startedDriver(const QList<Lesson>& lessons) {
        return startedDriver(std::make_shared<StaticLessonScheduleStore>(lessons));
    }

    // One tick at each whole second after the current time, up to and including end.
    void tickUntil(Date end) {
        // A clock already less than a second from the end gives no tick. From 09:57:00 to 09:57:10
        // there are ten, the first at 09:57:01; a test that also wants a tick at the current
        // second calls tick itself beforehand.
        while (clock->now() + 1 <= end) {
            // The clock moves before the tick, so the driver computes with the new second.
            clock->advance(1);
            scheduler->tick();
        }
    }

    // The whole log of the test so far in order, including the lines written while the driver was
    // starting.
    QStringList messages() const {
        QStringList result;
        for (const QString& line : logger->latestLines())
            result << message(line);
        return result;
    }

    // In the order of presentation and with repeats kept, so an alert shown twice makes the
    // comparison fail. Samples from testNotification are listed as well.
    QStringList presentedStates() const {
        QStringList states;
        for (const TeachingAction& action : presenter->actions())
            states << rawValue(action.state);
        return states;
    }

    // Removed with its contents when the fixture is destroyed. Declared first so that it goes
    // after the logger that writes into it.
    QTemporaryDir logFolder;
    const std::shared_ptr<DebugLogService> logger =
        std::make_shared<DebugLogService>(logFolder.path());
    // The day begins at 08:00, two hours before Anna's lesson, early enough that a start without
    // setting the clock presents no alert.
    const SimulatedEnvironment simulation{at(2026, 3, 2, 8, 0)};
    // This and the next three are the very objects the driver's environment uses, not copies:
    // setting the clock here changes what the driver sees.
    const std::shared_ptr<SettableDateProvider> clock = simulation.clock;
    const std::shared_ptr<RecordingTeachingPresenter> presenter = simulation.presenter;
    const std::shared_ptr<SteppedWorkflowScheduler> scheduler = simulation.scheduler;
    const std::shared_ptr<RecordingNotificationCenter> center = simulation.notificationCenter;
    // Runs from 10:00 to 10:50 and has no joinURL. Tests that need a meeting link copy it and set
    // one.
    const Lesson anna =
        lesson(QStringLiteral("Anna"), TeachingPlatform::zoom, at(2026, 3, 2, 10, 0), 3000);
};

// The constructor must leave the store, the timer and the log untouched. The application can then
// connect to the signals before anything happens.
TEST_F(LessonMonitorTest, ConstructionSetsTheIdleStateAndStartsNothing) {
    const auto store = std::make_shared<ScriptedStore>(QList<LessonsResult>{QList<Lesson>{anna}});
    const auto driver = makeDriver(store);

    EXPECT_EQ(driver->currentAction(), TeachingAction::idle(clock->now(), std::nullopt));
    EXPECT_EQ(driver->currentAction().message, QStringLiteral("No lessons remaining"));
    EXPECT_TRUE(driver->lessons().isEmpty());
    EXPECT_FALSE(driver->lastErrorMessage());
    EXPECT_EQ(driver->menuTitle(), QStringLiteral("Tavrin"));
    const DebugSnapshot& snapshot = driver->debugSnapshot();
    EXPECT_EQ(snapshot.currentTime, clock->now());
    EXPECT_EQ(snapshot.countdownDescription, QStringLiteral("None"));
    // An idle driver reports the scheduled state, the same one it has while waiting for a lesson
    // that is still far ahead.
    EXPECT_EQ(snapshot.engineState, LessonState::scheduled);
    EXPECT_FALSE(snapshot.secondsUntilNextEvent);
    EXPECT_EQ(snapshot.loadedLessonCount, 0);
    EXPECT_FALSE(snapshot.lastCalendarReloadDescription);
    EXPECT_EQ(snapshot.logPath, logger->logPath());
    EXPECT_EQ(store->calls, 0);
    EXPECT_EQ(scheduler->starts(), 0);
    EXPECT_TRUE(logger->latestLines().isEmpty());
}

TEST_F(LessonMonitorTest, StartLoadsOnceThenRunsTheTimerAndTheFirstTickRecomputes) {
    const auto store = std::make_shared<ScriptedStore>(QList<LessonsResult>{QList<Lesson>{anna}});
    const auto driver = startedDriver(store);
    // The second start must neither load again nor run a second timer; the two counts of 1 below
    // would otherwise be 2.
    QCoro::waitFor(driver->start());

    EXPECT_EQ(store->calls, 1);
    EXPECT_EQ(scheduler->starts(), 1);
    EXPECT_EQ(driver->lessons(), QList<Lesson>{anna});
    // The backup plan follows the load, before the first recomputation.
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("app started"),
                           QStringLiteral("calendar reload success lessons=1 window=today"),
                           QStringLiteral("scheduled system backup notifications lessons=1")}));
    // Five backups belong to one lesson: prepare, one-minute, join, start and finish.
    EXPECT_EQ(center->pending().size(), 5);
    EXPECT_EQ(driver->debugSnapshot().lastCalendarReloadDescription,
              QStringLiteral("Loaded 1 lesson(s) for today"));

    // Connected after the start, so the counts cover the single tick below and not the load.
    const auto actionChanges = countEmissions(driver.get(), &LessonMonitor::currentActionChanged);
    const auto snapshotChanges = countEmissions(driver.get(), &LessonMonitor::debugSnapshotChanged);
    const auto ticks = countEmissions(driver.get(), &LessonMonitor::ticked);
    scheduler->tick();
    // No time has passed since the load, so the tick has no reason to ask the store again.
    EXPECT_EQ(store->calls, 1);
    // The tick recomputes the action; it is the load's, so nothing new is published.
    EXPECT_EQ(*ticks, 1);
    EXPECT_EQ(*actionChanges, 0);
    // The snapshot is published on a tick even when the action is unchanged, since it carries the
    // current time and the countdown.
    EXPECT_EQ(*snapshotChanges, 1);
    EXPECT_EQ(driver->currentAction().state, LessonState::scheduled);
    EXPECT_EQ(driver->menuTitle(), QStringLiteral("Anna"));
    EXPECT_EQ(driver->debugSnapshot().nextLessonDescription, QStringLiteral("Anna (Zoom)"));
    // Idle until 09:54 (start minus the six-minute wrap-up lead): 114 minutes.
    EXPECT_EQ(driver->debugSnapshot().countdownDescription, QStringLiteral("114m 0s"));
}

TEST_F(LessonMonitorTest, TheLoadsOwnRecomputationPresentsTheFirstAlertAndTheTickDoesNotRepeat) {
    // Exactly four minutes before Anna's start, the first second of the preparation window, so the
    // load itself must present the alert.
    clock->set(at(2026, 3, 2, 9, 56));
    const auto driver = startedDriver(QList<Lesson>{anna});
    scheduler->tick();

    // One entry although the action was computed twice, by the load and by the tick: the second
    // computation finds the alert already shown.
    ASSERT_EQ(presentedStates(), QStringList{QStringLiteral("prepare")});
    EXPECT_EQ(presenter->actions().first().message, QStringLiteral("4 min before next lesson"));
    EXPECT_TRUE(messages().contains(
        QStringLiteral("notification should fire state=prepare message=\"4 min before next "
                       "lesson\"")));
    EXPECT_EQ(driver->debugSnapshot().lastNotificationDescription,
              QStringLiteral("4 min before next lesson"));
    EXPECT_FALSE(driver->debugSnapshot().nextNotificationDescription);
}

// Before the first banner nothing has been withdrawn, so the driver's pending requests must equal
// those a SystemNotificationScheduler plans for the same lessons on its own.
TEST_F(LessonMonitorTest, WithNoBannerYetThePlanIsTheSchedulersAlone) {
    const Lesson bo =
        lesson(QStringLiteral("Bo"), TeachingPlatform::zoom, at(2026, 3, 2, 11, 0), 1500);
    const auto driver = startedDriver(QList<Lesson>{anna, bo});
    const auto alone = std::make_shared<RecordingNotificationCenter>();
    // This local name hides the fixture's scheduler: inside this test it is the one planning
    // notifications, not the one that ticks. It gets its own center so that the two plans cannot
    // mix.
    SystemNotificationScheduler scheduler(alone, logger, clock);
    QCoro::waitFor(scheduler.scheduleBackupNotifications({anna, bo}));
    EXPECT_EQ(center->pending(), alone->pending());
    // Five backups for each of the two lessons. Equality alone would also hold if both plans were
    // empty.
    EXPECT_EQ(center->pending().size(), 10);
}

// A banner shown by the running driver makes the system backup of the same alert superfluous. The
// other backups must stay pending in case the driver stops before their time.
TEST_F(LessonMonitorTest, EachBannerWithdrawsThePendingBackupOfItsAlertAndNoOther) {
    const Lesson bo =
        lesson(QStringLiteral("Bo"), TeachingPlatform::zoom, at(2026, 3, 2, 11, 0), 1500);
    const auto driver = startedDriver(QList<Lesson>{anna, bo});
    // A copy taken before the first tick; later states are compared with this full plan minus what
    // should have gone.
    const QList<NotificationRequest> plan = center->pending();
    // Filters the plan rather than listing what is left, so the order and the content of the
    // remaining requests are checked too.
    const auto pendingWithout = [&](const QStringList& withdrawn) {
        QList<NotificationRequest> left = plan;
        left.removeIf([&](const auto& r) { return withdrawn.contains(r.identifier); });
        return left;
    };
    // Identifiers contain the start as whole seconds, hence the cast: a double would print in
    // another form. The full pattern is tavrin.backup.prepare.<seconds>.Anna.
    const QString annaStart =
        QString::number(static_cast<qint64>(anna.startTime.secondsSince1970()));
    const auto annas = [&](const char* kind) {
        return QStringLiteral("tavrin.backup.") + QLatin1String(kind) + u'.' + annaStart +
               QStringLiteral(".Anna");
    };
    struct Step {
        Date until;
        QStringList withdrawn;
    };
    // The steps continue one another on the same clock, and each list is cumulative. The last step
    // spans both the join alert at 09:59:30 and the start alert at 09:59:40, so two identifiers
    // are added at once; Anna's finish and all five of Bo's remain, six of ten.
    const QList<Step> steps{
        {at(2026, 3, 2, 9, 55, 59), {}},
        {at(2026, 3, 2, 9, 56), {annas("prepare")}},
        {at(2026, 3, 2, 9, 59), {annas("prepare"), annas("one-minute")}},
        {at(2026, 3, 2, 9, 59, 40),
         {annas("prepare"), annas("one-minute"), annas("join"), annas("start")}},
    };
    for (const Step& step : steps) {
        tickUntil(step.until);
        EXPECT_EQ(center->pending(), pendingWithout(step.withdrawn))
            << step.until.toQDateTime().toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(presentedStates(),
              (QStringList{QStringLiteral("prepare"), QStringLiteral("oneMinuteWarning"),
                           QStringLiteral("joinPlatform"), QStringLiteral("startNow")}));
}

TEST_F(LessonMonitorTest, TheSnapshotCountsDownToTheNextTransitionAndNeverBelowZero) {
    // At 09:55 the idle action's transition (start minus the wrap-up lead, 09:54) is past.
    clock->set(at(2026, 3, 2, 9, 55));
    const auto driver = startedDriver(QList<Lesson>{anna});
    // From 09:55 the transition at 09:54 lies 60 seconds back; the value is held at zero instead
    // of becoming -60.
    EXPECT_EQ(driver->debugSnapshot().secondsUntilNextEvent, 0.0);
    EXPECT_EQ(driver->debugSnapshot().countdownDescription, QStringLiteral("0s"));
    EXPECT_FALSE(driver->debugSnapshot().nextNotificationDescription);

    // The fraction of a second shows that the snapshot keeps the exact remainder while the text is
    // rounded.
    clock->set(at(2026, 3, 2, 9, 56, 0.6));
    scheduler->tick();
    const DebugSnapshot& snapshot = driver->debugSnapshot();
    EXPECT_EQ(snapshot.currentTime, clock->now());
    EXPECT_EQ(snapshot.engineState, LessonState::prepare);
    // The next transition is the one-minute warning at 09:59:00, so 180 - 0.6 = 179.4 seconds
    // remain. A missing value becomes -1 and fails the comparison.
    EXPECT_NEAR(snapshot.secondsUntilNextEvent.value_or(-1), 179.4, 1e-6);
    // 179.4 rounds to 179 seconds, which is 2 x 60 + 59.
    EXPECT_EQ(snapshot.countdownDescription, QStringLiteral("2m 59s"));
    EXPECT_EQ(snapshot.currentLessonDescription, QStringLiteral("Anna (Zoom)"));
    EXPECT_EQ(snapshot.loadedLessonCount, 1);
}

TEST_F(LessonMonitorTest, EachAlertIsPresentedOnceOverItsWindowAcrossUnchangedReloads) {
    clock->set(at(2026, 3, 2, 9, 50));
    const auto store = std::make_shared<ScriptedStore>(QList<LessonsResult>{QList<Lesson>{anna}});
    const auto driver = startedDriver(store);
    // Covers 09:50:00 itself, which tickUntil leaves out because it advances before its first
    // tick.
    scheduler->tick();
    tickUntil(at(2026, 3, 2, 10, 0, 10));

    // One load at start and one per minute after it: the same lessons each time.
    EXPECT_EQ(store->calls, 11);
    EXPECT_EQ(presentedStates(),
              (QStringList{QStringLiteral("prepare"), QStringLiteral("oneMinuteWarning"),
                           QStringLiteral("joinPlatform"), QStringLiteral("startNow")}));
    // The text is the one computed when the state first appeared, at 09:59:40; later seconds of
    // the same state do not present an updated alert.
    EXPECT_EQ(presenter->actions().at(3).message,
              QStringLiteral("START NOW - 20 seconds remaining"));
    EXPECT_EQ(presenter->actions().at(3).effectiveDate, at(2026, 3, 2, 9, 59, 40));
    // The "START NOW" of the first five seconds is the same state and lesson: no new alert.
    EXPECT_EQ(driver->currentAction().state, LessonState::teaching);
}

// calendarChanged only asks for a load; the next tick performs it. However many changes arrive
// between two ticks, they cost one load.
TEST_F(LessonMonitorTest, ChangedCalendarsAreLoadedAtTheNextTickOnceForAllTheirChanges) {
    clock->set(at(2026, 3, 2, 9, 57));
    // The first load finds no lesson and later ones find Anna, so the alert below proves that the
    // changed data was really used.
    const auto store =
        std::make_shared<ScriptedStore>(QList<LessonsResult>{QList<Lesson>{}, QList<Lesson>{anna}});
    const auto driver = startedDriver(store);
    tickUntil(at(2026, 3, 2, 9, 57, 10));
    EXPECT_EQ(store->calls, 1);

    // Three calendars' downloads land within one second.
    for (int arrival = 0; arrival < 3; ++arrival)
        driver->calendarChanged();
    // Still one load: none of the three calls went to the store directly.
    EXPECT_EQ(store->calls, 1);
    tickUntil(at(2026, 3, 2, 9, 57, 11));
    EXPECT_EQ(store->calls, 2);
    // At 09:57:11 Anna's lesson is inside the preparation window that began at 09:56, so the load
    // that discovers it presents that alert late rather than not at all.
    EXPECT_EQ(presentedStates(), QStringList{QStringLiteral("prepare")});

    // The reload interval counts from that load.
    tickUntil(at(2026, 3, 2, 9, 58, 10));
    // Counted from the load at start, one would have been due at 09:58:00; the load at 09:57:11
    // moved it to 09:58:11.
    EXPECT_EQ(store->calls, 2);
    tickUntil(at(2026, 3, 2, 9, 58, 11));
    EXPECT_EQ(store->calls, 3);
}

TEST_F(LessonMonitorTest, AnActionReturningToTheLastAlertedKeyIsNotShownAgain) {
    clock->set(at(2026, 3, 2, 9, 56));
    // Loaded at 09:56, 09:57 and 09:58: Anna vanishes for a minute and comes back with the same
    // start, so her preparation alert has the same key as before.
    const auto store = std::make_shared<ScriptedStore>(
        QList<LessonsResult>{QList<Lesson>{anna}, QList<Lesson>{}, QList<Lesson>{anna}});
    const auto driver = startedDriver(store);
    tickUntil(at(2026, 3, 2, 9, 58));

    EXPECT_EQ(store->calls, 3);
    // The state alone would justify an alert; only the remembered key holds it back.
    EXPECT_EQ(driver->currentAction().state, LessonState::prepare);
    EXPECT_EQ(presentedStates(), QStringList{QStringLiteral("prepare")});
}

TEST_F(LessonMonitorTest, AClockSetBackDoesNotShowAnAlertAgain) {
    // Ten seconds before the one-minute mark: the load presents the preparation alert and the tick
    // at 09:59:00 the warning.
    clock->set(at(2026, 3, 2, 9, 58, 50));
    const auto driver = startedDriver(QList<Lesson>{anna});
    tickUntil(at(2026, 3, 2, 9, 59, 5));
    // Back into the preparation window, then through the one-minute mark again.
    clock->set(at(2026, 3, 2, 9, 57));
    scheduler->tick();
    tickUntil(at(2026, 3, 2, 9, 59, 5));
    EXPECT_EQ(presentedStates(),
              (QStringList{QStringLiteral("prepare"), QStringLiteral("oneMinuteWarning")}));
}

TEST_F(LessonMonitorTest, ARestartDoesNotRepeatTheAlertAlreadyShown) {
    const QString file = logFolder.filePath(QStringLiteral("presented-alerts.json"));
    // Each run builds a new driver with a new PresentedAlerts on the same file, so the file is
    // what carries the history from one run to the next.
    const auto run = [&] {
        AppEnvironment environment = simulation.environment(
            std::make_shared<StaticLessonScheduleStore>(QList{anna}), logger);
        // Replaced before the environment is moved into the driver; the simulation's own object
        // would not read this file.
        environment.presentedAlerts = std::make_shared<PresentedAlerts>(file);
        auto driver = std::make_unique<LessonMonitor>(std::move(environment));
        QCoro::waitFor(driver->start());
        return driver;
    };
    clock->set(at(2026, 3, 2, 9, 56, 30));
    // Destroys the first driver straight after its start, which has already presented the
    // preparation alert.
    run().reset();
    // 09:56:50 is still inside the preparation window, so the second run would present the alert
    // again if it did not know the file.
    clock->advance(20);
    const auto again = run();
    tickUntil(at(2026, 3, 2, 9, 59, 0));
    // The preparation comes from the first run and the warning from the second, which shows that
    // the restart suppresses just what was already shown.
    EXPECT_EQ(presentedStates(),
              (QStringList{QStringLiteral("prepare"), QStringLiteral("oneMinuteWarning")}));
}

TEST_F(LessonMonitorTest, AFailingStoreIsAskedEverySecondAndKeepsTheLastGoodLessons) {
    clock->set(at(2026, 3, 2, 9, 0));
    const Error failure(QStringLiteral("The calendar file is unreadable."));
    // One good load, then the failure at each later call, because the last result repeats.
    const auto store = std::make_shared<ScriptedStore>(
        QList<LessonsResult>{QList<Lesson>{anna}, std::unexpected(failure)});
    const auto driver = startedDriver(store);
    // The load due at 09:01:00 is the first to fail. That makes two calls before the counter is
    // connected.
    tickUntil(at(2026, 3, 2, 9, 1));
    const auto errorChanges = countEmissions(driver.get(), &LessonMonitor::lastErrorMessageChanged);
    tickUntil(at(2026, 3, 2, 9, 1, 5));

    // Two calls so far plus one in each of the next five seconds: after a failure the driver does
    // not wait for the one-minute interval.
    EXPECT_EQ(store->calls, 7);
    // The signal comes with each failed load even though the text is the same.
    EXPECT_EQ(*errorChanges, 5);
    EXPECT_EQ(driver->lessons(), QList<Lesson>{anna});
    EXPECT_EQ(driver->lastErrorMessage(), QStringLiteral("Could not load today's lessons."));
    EXPECT_EQ(driver->debugSnapshot().lastCalendarReloadDescription,
              QStringLiteral("Calendar reload failed"));
    EXPECT_EQ(driver->debugSnapshot().loadedLessonCount, 1);
    EXPECT_EQ(driver->currentAction().nextLesson, anna);
    // The failure at 09:01:00 and the five after it. The log has the store's own error text, while
    // lastErrorMessage shows a general sentence.
    EXPECT_EQ(messages()
                  .filter(QStringLiteral("calendar reload failed error=The calendar file is "
                                         "unreadable."))
                  .size(),
              6);
}

TEST_F(LessonMonitorTest, AFailingCalendarIsLoggedOnEveryTickWhileTheActionStaysIdle) {
    const auto calendar = std::make_shared<ScriptedStore>(QList<LessonsResult>{
        std::unexpected(Error(QStringLiteral("The calendar server did not answer.")))});
    // The combined store sits between the driver and the scripted calendar, so this also checks
    // that it hands the calendar's error on unchanged when there is nothing else to show.
    const auto driver = startedDriver(std::make_shared<CombinedLessonScheduleStore>(
        calendar, std::make_shared<NoManualLessons>(), clock, QTimeZone::systemTimeZone()));
    // The tick comes before the advance, so the first retry happens in the same second as the
    // failed start: one call at start and three retries make four.
    for (int i = 0; i < 3; ++i) {
        scheduler->tick();
        clock->advance(1);
    }

    EXPECT_EQ(calendar->calls, 4);
    const QStringList failures = messages().filter(QStringLiteral("calendar reload failed"));
    ASSERT_EQ(failures.size(), 4);
    for (const QString& line : failures)
        EXPECT_TRUE(line.endsWith(QStringLiteral("The calendar server did not answer.")))
            << line.toStdString();
    EXPECT_EQ(driver->currentAction().state, LessonState::scheduled);
    EXPECT_FALSE(driver->currentAction().nextLesson);
    EXPECT_TRUE(presenter->actions().isEmpty());
}

TEST_F(LessonMonitorTest, TheCaptionSaysToAddACalendarWhenThereIsNone) {
    // The error's kind, not its text, decides whether the caption adds the hint about Settings.
    const Error noCalendar(QStringLiteral("No calendar."), Error::Kind::noCalendar);
    const auto store = std::make_shared<ScriptedStore>(QList<LessonsResult>{
        std::unexpected(noCalendar), std::unexpected(Error(QStringLiteral("Unreadable.")))});
    const auto driver = startedDriver(store);
    EXPECT_EQ(driver->lastErrorMessage(),
              QStringLiteral("Could not load today's lessons. Add a calendar in Settings."));

    // Loads right away without a tick. The second error has no special kind, so the hint must
    // disappear again.
    QCoro::waitFor(driver->reloadLessons());
    EXPECT_EQ(driver->lastErrorMessage(), QStringLiteral("Could not load today's lessons."));
}

TEST_F(LessonMonitorTest, ASuccessfulLoadAfterFailuresClearsTheError) {
    const auto store = std::make_shared<ScriptedStore>(QList<LessonsResult>{
        std::unexpected(Error(QStringLiteral("offline"))), QList<Lesson>{anna}});
    const auto driver = startedDriver(store);
    EXPECT_EQ(driver->lastErrorMessage(), QStringLiteral("Could not load today's lessons."));

    // The clock has not moved since the start: the earlier failure alone makes this tick load.
    scheduler->tick();
    EXPECT_FALSE(driver->lastErrorMessage());
    EXPECT_EQ(driver->lessons(), QList<Lesson>{anna});
    scheduler->tick();
    // After the success the normal interval applies again, so the second tick adds no call to the
    // two already made.
    EXPECT_EQ(store->calls, 2);
}

// Loads are ranked by when they began, not by when they finish. Once a newer one has been applied,
// the result of an older one is dropped.
TEST_F(LessonMonitorTest, AnOlderLoadThatFinishesLastNeverReplacesANewerOne) {
    const auto store = std::make_shared<GatedStore>();
    const auto driver = makeDriver(store);
    // Held instead of waited for: the task runs up to the closed gate, and nothing would open that
    // gate while the test was blocked.
    QCoro::Task<void> starting = driver->start();
    ASSERT_EQ(store->gates.size(), 1);
    store->gates[0]->open(QList<Lesson>{anna});
    // Opening the gate has run the start to its end within the call, so no event loop is needed
    // here.
    ASSERT_TRUE(starting.isReady());

    const Lesson bo =
        lesson(QStringLiteral("Bo"), TeachingPlatform::lingoAce, at(2026, 3, 2, 11, 0), 1500);
    const Lesson chen =
        lesson(QStringLiteral("Chen"), TeachingPlatform::googleMeet, at(2026, 3, 2, 12, 0), 1500);
    // The first tick loads because a minute has passed, the second because that load has not
    // finished yet. A hanging load therefore does not keep later ones from starting, and two are
    // pending.
    clock->advance(60);
    scheduler->tick();
    clock->advance(1);
    scheduler->tick();
    ASSERT_EQ(store->gates.size(), 3);
    EXPECT_EQ(driver->pendingReloads(), 2);

    // Records the lessons at each signal. Checking only the final list would miss Bo's lesson
    // appearing for a moment.
    QList<QList<Lesson>> published;
    QObject::connect(driver.get(), &LessonMonitor::lessonsChanged, driver.get(),
                     [&] { published.append(driver->lessons()); });
    // Gates 1 and 2 hold the loads of the first and the second tick; the later one is opened
    // first.
    store->gates[2]->open(QList<Lesson>{chen});
    store->gates[1]->open(QList<Lesson>{bo});

    EXPECT_EQ(published, (QList<QList<Lesson>>{{chen}}));
    EXPECT_EQ(driver->lessons(), QList<Lesson>{chen});
    EXPECT_EQ(driver->currentAction().nextLesson, chen);
    // A dropped load must still be counted off, or the driver would seem to be loading for ever.
    EXPECT_EQ(driver->pendingReloads(), 0);
    EXPECT_EQ(messages().last(),
              QStringLiteral("calendar reload dropped: a newer load finished first"));
}

// A failure also counts as the newest answer: an older success arriving afterwards must neither
// clear the error nor replace the lessons.
TEST_F(LessonMonitorTest, AFailedNewerLoadIsNotUndoneByAnOlderOneThatSucceeds) {
    const auto store = std::make_shared<GatedStore>();
    const auto driver = makeDriver(store);
    QCoro::Task<void> starting = driver->start();
    store->gates[0]->open(QList<Lesson>{anna});
    // Both calls run up to their gates at once, so the order of these two lines decides which load
    // is the older one.
    const QCoro::Task<void> older = driver->reloadLessons();
    const QCoro::Task<void> newer = driver->reloadLessons();
    ASSERT_EQ(store->gates.size(), 3);

    store->gates[2]->open(std::unexpected(Error(QStringLiteral("offline"))));
    // Had this older result been applied, the lessons would be empty and the error gone; the two
    // checks below each cover one of these.
    store->gates[1]->open(QList<Lesson>{});
    EXPECT_TRUE(driver->lastErrorMessage());
    EXPECT_EQ(driver->lessons(), QList<Lesson>{anna});
}

TEST_F(LessonMonitorTest, TicksAndReloadsThatOutliveTheDriverDoNothing) {
    const auto store = std::make_shared<GatedStore>();
    auto driver = makeDriver(store);
    QCoro::Task<void> starting = driver->start();
    store->gates[0]->open(QList<Lesson>{anna});
    clock->advance(60);
    scheduler->tick();
    ASSERT_EQ(store->gates.size(), 2);

    // The driver is destroyed while its reload is still suspended on gate 1. The store, the gate
    // and the scheduler live on.
    driver.reset();
    // Resumes the coroutine that the dead driver had begun; it must notice that its driver is gone
    // before it touches any member.
    store->gates[1]->open(QList<Lesson>{});
    scheduler->tick();
    // A tick still connected to the old driver could have begun a third load.
    EXPECT_EQ(store->gates.size(), 2);
}

TEST_F(LessonMonitorTest, TheTestAlertLeavesTheAlertHistoryAlone) {
    // Five seconds before the real join alert, so that a sample of the same kind for the same
    // lesson comes just ahead of it.
    clock->set(at(2026, 3, 2, 9, 59, 25));
    const Lesson bo =
        lesson(QStringLiteral("Bo"), TeachingPlatform::lingoAce, at(2026, 3, 2, 10, 0), 1500);
    const auto driver = startedDriver(QList<Lesson>{bo});
    ASSERT_EQ(presentedStates(), QStringList{QStringLiteral("oneMinuteWarning")});
    const TeachingAction actionBefore = driver->currentAction();
    // A copy, to compare with after the sample: the last notification the driver reports must
    // still be the real warning.
    const DebugSnapshot snapshotBefore = driver->debugSnapshot();

    driver->testNotification();
    ASSERT_EQ(presenter->actions().size(), 2);
    const TeachingAction sample = presenter->actions().last();
    EXPECT_EQ(sample.state, LessonState::joinPlatform);
    EXPECT_EQ(sample.priority, TeachingActionPriority::urgent);
    EXPECT_EQ(sample.lesson, bo);
    EXPECT_EQ(sample.nextLesson, bo);
    EXPECT_EQ(sample.message, QStringLiteral("Join LingoAce now"));
    EXPECT_EQ(sample.effectiveDate, clock->now());
    // The sample stands alone: unlike a computed action it announces no following transition.
    EXPECT_FALSE(sample.nextTransitionDate);
    EXPECT_EQ(messages().last(),
              QStringLiteral("test notification requested message=\"Join LingoAce now\""));
    EXPECT_EQ(driver->currentAction(), actionBefore);
    EXPECT_EQ(driver->debugSnapshot().lastNotificationDescription,
              snapshotBefore.lastNotificationDescription);

    // The real join alert of the same lesson still comes at 09:59:30.
    tickUntil(at(2026, 3, 2, 9, 59, 30));
    // If the sample had entered its key in the history, joinPlatform for Bo's lesson would count
    // as shown and this third alert would be missing.
    ASSERT_EQ(presenter->actions().size(), 3);
    EXPECT_EQ(presenter->actions().last().state, LessonState::joinPlatform);
    EXPECT_EQ(presenter->actions().last().effectiveDate, at(2026, 3, 2, 9, 59, 30));
}

TEST_F(LessonMonitorTest, TheTestAlertWithoutLessonsChecksTheNotificationSystem) {
    // An empty day loads successfully, so this is not the error case: the description says that no
    // lessons were found.
    const auto driver = startedDriver(QList<Lesson>{});
    driver->testNotification();

    ASSERT_EQ(presenter->actions().size(), 1);
    const TeachingAction sample = presenter->actions().first();
    EXPECT_EQ(sample.state, LessonState::joinPlatform);
    EXPECT_EQ(sample.priority, TeachingActionPriority::urgent);
    EXPECT_FALSE(sample.lesson);
    EXPECT_FALSE(sample.nextLesson);
    EXPECT_EQ(sample.message, QStringLiteral("Notification system check"));
    EXPECT_EQ(driver->debugSnapshot().lastCalendarReloadDescription,
              QStringLiteral("No lessons found today"));
}

// Later in the day the test alert joins the first lesson still ahead; once every lesson has
// begun it checks the notification system, never telling a lesson that began to start now.
TEST_F(LessonMonitorTest, TheTestAlertJoinsTheFirstLessonStillAheadOrChecksTheSystem) {
    const Lesson bo =
        lesson(QStringLiteral("Bo"), TeachingPlatform::lingoAce, at(2026, 3, 2, 9, 0), 1500);
    const Lesson cy =
        lesson(QStringLiteral("Cy"), TeachingPlatform::zoom, at(2026, 3, 2, 10, 0), 1500);
    // Each row gives a time and the lesson the sample must name. At 09:00 Bo's lesson begins at
    // that very second and no longer counts as ahead, so Cy's is chosen; from 10:00 on none is
    // left.
    const struct {
        Date at;
        std::optional<Lesson> lesson;
        QString message;
    } cases[] = {
        {at(2026, 3, 2, 8, 30), bo, QStringLiteral("Join LingoAce now")},
        {at(2026, 3, 2, 9, 0), cy, QStringLiteral("Join Zoom now")},
        {at(2026, 3, 2, 9, 40), cy, QStringLiteral("Join Zoom now")},
        {at(2026, 3, 2, 10, 10), std::nullopt, QStringLiteral("Notification system check")},
        {at(2026, 3, 2, 18, 0), std::nullopt, QStringLiteral("Notification system check")},
    };
    // The start needs a time as well. Each later row only sets the clock again on the same driver.
    clock->set(cases[0].at);
    const auto driver = startedDriver(QList<Lesson>{bo, cy});
    for (const auto& row : cases) {
        // No tick follows, so testNotification has to choose by the clock at the moment of the
        // call and not by the action last computed.
        clock->set(row.at);
        driver->testNotification();
        // Real alerts may have been presented by the start, so the latest entry is the sample just
        // requested.
        const TeachingAction sample = presenter->actions().last();
        EXPECT_EQ(sample.state, LessonState::joinPlatform) << row.at.secondsSince1970();
        EXPECT_EQ(sample.lesson, row.lesson) << row.at.secondsSince1970();
        EXPECT_EQ(sample.nextLesson, row.lesson) << row.at.secondsSince1970();
        EXPECT_EQ(sample.message, row.message) << row.at.secondsSince1970();
    }
}

// A time of day on Anna's date and the menu title expected then, in UTF-8.
struct TitleCase {
    int hour;
    int minute;
    double second;
    const char* title;
};

// GoogleTest finds this by argument lookup and prints the row in its messages, where it would
// otherwise show the raw bytes of the struct.
void PrintTo(const TitleCase& row, std::ostream* out) {
    *out << row.hour << ':' << row.minute << ':' << row.second << " -> " << row.title;
}

// Each row gets a fresh fixture, so times may be tested without regard to alerts shown in another
// row.
class MenuTitleTest : public LessonMonitorTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(MenuTitleTest, FollowsTheStateOfTheCurrentAction) {
    const TitleCase& row = GetParam();
    // Set before the start, because the title is checked without a tick: the computation done by
    // the load must already yield it.
    clock->set(at(2026, 3, 2, row.hour, row.minute, row.second));
    const auto driver = startedDriver(QList<Lesson>{anna});
    EXPECT_EQ(driver->menuTitle(), QString::fromUtf8(row.title));
}

// The rows sit mostly on the first second of a state: 09:56, 09:59, 09:59:30 and 09:59:40 before
// the lesson, 10:49 one minute before its end and 10:50 at its end. At 10:00:03 the title still
// says to start, and during the lesson it is the pupil's name again.
INSTANTIATE_TEST_SUITE_P(
    States, MenuTitleTest,
    ::testing::Values(TitleCase{8, 0, 0, "Anna"}, TitleCase{9, 56, 0, "Prepare"},
                      TitleCase{9, 59, 0, "1 min"}, TitleCase{9, 59, 30, "Join now"},
                      TitleCase{9, 59, 40, "Start now"}, TitleCase{10, 0, 3, "Start now"},
                      TitleCase{10, 20, 0, "Anna"}, TitleCase{10, 49, 0, "Wrap up"},
                      TitleCase{10, 50, 0, "Tavrin"}));

TEST_F(LessonMonitorTest, JoinTellsTheCallerWhetherTheMeetingLinkOpened) {
    const QUrl safe(QStringLiteral("https://zoom.us/j/1"));
    // openerFailure is what the opener will answer, opened is which links must have reached it,
    // and failure is what the caller must be told, with no value meaning success. A file link must
    // be refused before it gets to the opener, hence its empty list.
    const struct {
        const char* name;
        std::optional<QUrl> link;
        bool hasOpener;
        std::optional<QString> openerFailure;
        QList<QUrl> opened;
        std::optional<QString> failure;
    } cases[] = {
        {"opens", safe, true, std::nullopt, {safe}, std::nullopt},
        {"nothingOpensIt",
         safe,
         true,
         "no application opens it",
         {safe},
         "no application opens it"},
        {"unsafeLink",
         QUrl(QStringLiteral("file:///etc/passwd")),
         true,
         std::nullopt,
         {},
         "it is not a safe web link"},
        {"noOpener", safe, false, std::nullopt, {}, "nothing here opens links"},
    };
    for (const auto& c : cases) {
        // Created even for the row without an opener, so that the check of the opened links can be
        // the same for each row.
        const auto links = std::make_shared<RecordingLinkOpener>();
        links->failure = c.openerFailure;
        AppEnvironment environment = simulation.environment(
            std::make_shared<StaticLessonScheduleStore>(QList<Lesson>{}), logger);
        if (c.hasOpener)
            environment.linkOpener = links;
        // Not started: join works on the lesson it is handed and needs no loaded schedule.
        LessonMonitor driver(std::move(environment));
        Lesson linked = anna;
        linked.joinURL = c.link;
        // Stays empty until the callback runs. The assertion below therefore also proves that join
        // has answered by the time it returns.
        std::optional<LinkOpening::Result> outcome;
        driver.join(linked, [&outcome](const LinkOpening::Result& result) { outcome = result; });

        EXPECT_EQ(links->opened, c.opened) << c.name;
        ASSERT_TRUE(outcome) << c.name;
        // Turns the result into the form of the table: no value for success, otherwise the error
        // text.
        EXPECT_EQ(outcome->has_value() ? std::nullopt : std::optional(outcome->error()), c.failure)
            << c.name;
    }
}

// The staying reminder on the simulated clock: Anna's Zoom lesson at 10:00 with a meeting link,
// ticked each second from 09:59:30 (its join alert) to 10:10. What the teacher does, and when
// (seconds after 10:00), decides which start-now alerts come: the engine's at 09:59:40, then
// again at +1 to +4 minutes, none from +5.
struct StayingReminderCase {
    // Also becomes the test's name, so it has to be unique and limited to letters, digits and
    // underscores.
    const char* name;
    bool setting;
    bool hasLink;
    // "join" (through Tavrin, opened), "close" (the reminder's close button) or nothing.
    const char* act;
    // Ignored when act is null.
    double actAfterStart;
    // Without the join alert at 09:59:30, which all cases share and the test puts in front itself.
    QStringList alerts;
};

void PrintTo(const StayingReminderCase& c, std::ostream* os) {
    *os << c.name;
}

class StayingReminderTest : public LessonMonitorTest,
                            public ::testing::WithParamInterface<StayingReminderCase> {};

TEST_P(StayingReminderTest, comesBackEachMinuteUntilJoinedOrClosedForFiveMinutes) {
    const StayingReminderCase& c = GetParam();
    // A settings file of its own for each case, so no case reads what another has stored. The
    // folder is declared before the settings and so outlives them.
    QTemporaryDir folder(test::testHome() + QStringLiteral("/staying-XXXXXX"));
    auto settings = std::make_shared<AppSettings>(
        std::make_shared<QSettings>(folder.filePath("Tavrin.conf"), QSettings::IniFormat), nullptr);
    settings->setRemindsUntilJoined(c.setting);
    // A copy, since the fixture's lesson is const and one case needs it without a link.
    Lesson linked = anna;
    if (c.hasLink)
        linked.joinURL = QUrl(QStringLiteral("https://us02web.zoom.us/j/85012345678"));
    const auto links = std::make_shared<RecordingLinkOpener>();
    clock->set(at(2026, 3, 2, 9, 59, 30));
    AppEnvironment environment = simulation.environment(
        std::make_shared<StaticLessonScheduleStore>(QList<Lesson>{linked}), logger);
    environment.settings = settings;
    environment.linkOpener = links;
    LessonMonitor driver(std::move(environment));
    // The start alone presents the join alert, because the clock already stands at 09:59:30.
    QCoro::waitFor(driver.start());

    const Date start = linked.startTime;
    if (c.act) {
        // The driver runs normally up to the teacher's act: for 150 seconds it has reminded at
        // 10:01 and 10:02 by then.
        tickUntil(start + c.actAfterStart);
        // Compared as Latin-1 strings; == on two char pointers would compare addresses.
        if (QLatin1String(c.act) == QLatin1String("join")) {
            driver.join(linked);
            EXPECT_TRUE(driver.lessonJoins()->hasJoined(linked));
        } else {
            // The mark is set directly on the driver's joins, as there is no real alert window
            // here whose button could be pressed.
            driver.lessonJoins()->markReminderClosed(linked);
        }
    }
    // Well past the last reminder at 10:04, so that one at +5 minutes or later would show up as an
    // extra alert.
    tickUntil(start + 600);

    QStringList alerts;
    for (const auto& alert : presenter->alerts())
        alerts << alert.at.toQDateTime().toLocalTime().toString(QStringLiteral("HH:mm:ss ")) +
                      rawValue(alert.action.state);
    EXPECT_EQ(alerts, QStringList{"09:59:30 joinPlatform"} + c.alerts);
}

// The engine's own alert, twenty seconds before the lesson. It appears in each case, as neither
// the setting nor the link influences it.
const QString startNowAt = QStringLiteral("09:59:40 startNow");

// The act cuts the series short: a join at +30 s leaves no reminder, one at +90 s leaves the one
// at 10:01, and closing at +150 s leaves 10:01 and 10:02. With the setting off, or without a link
// to join by, the series does not begin.
INSTANTIATE_TEST_SUITE_P(
    Cases, StayingReminderTest,
    ::testing::Values(StayingReminderCase{"keptReminding",
                                          true,
                                          true,
                                          nullptr,
                                          0,
                                          {startNowAt, "10:01:00 startNow", "10:02:00 startNow",
                                           "10:03:00 startNow", "10:04:00 startNow"}},
                      StayingReminderCase{
                          "joinedBeforeTheFirstMinute", true, true, "join", 30, {startNowAt}},
                      StayingReminderCase{"joinedAfterTheFirstReminder",
                                          true,
                                          true,
                                          "join",
                                          90,
                                          {startNowAt, "10:01:00 startNow"}},
                      StayingReminderCase{"closedAfterTheSecondReminder",
                                          true,
                                          true,
                                          "close",
                                          150,
                                          {startNowAt, "10:01:00 startNow", "10:02:00 startNow"}},
                      StayingReminderCase{"settingOff", false, true, nullptr, 0, {startNowAt}},
                      StayingReminderCase{"noMeetingLink", true, false, nullptr, 0, {startNowAt}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LessonMonitorTest, AJoinThroughTavrinWithdrawsTheLessonsJoinAndStartBackups) {
    Lesson linked = anna;
    linked.joinURL = QUrl(QStringLiteral("https://us02web.zoom.us/j/85012345678"));
    AppEnvironment environment = simulation.environment(
        std::make_shared<StaticLessonScheduleStore>(QList<Lesson>{linked}), logger);
    environment.linkOpener = std::make_shared<RecordingLinkOpener>();
    LessonMonitor driver(std::move(environment));
    QCoro::waitFor(driver.start());
    // Takes the third dot-separated part of each identifier, the kind: tavrin.backup.join.… gives
    // "join".
    const auto identifiers = [&] {
        QStringList kinds;
        for (const NotificationRequest& request : center->pending())
            kinds << request.identifier.section(u'.', 2, 2);
        return kinds;
    };
    ASSERT_EQ(identifiers(), (QStringList{"prepare", "one-minute", "join", "start", "finish"}));
    driver.join(linked);
    // Once the teacher has joined, the calls to join and to start are pointless. The finish backup
    // still has its use at the end of the lesson, and the other two are left alone as well.
    EXPECT_EQ(identifiers(), (QStringList{"prepare", "one-minute", "finish"}));
}

TEST_F(LessonMonitorTest, TheActionAndTheTitleSignalOnlyWhenWhatTheyShowChanges) {
    // Three seconds before the one-minute mark, so the five ticks fall on both sides of it:
    // 09:58:58 to 09:59:02.
    clock->set(at(2026, 3, 2, 9, 58, 57));
    Lesson linked = anna;
    linked.joinURL = QUrl(QStringLiteral("https://zoom.us/j/123"));
    // The second load differs from the first in the meeting link alone. No tick reaches it, as
    // less than a minute passes.
    const auto driver = startedDriver(std::make_shared<ScriptedStore>(
        QList<LessonsResult>{QList<Lesson>{anna}, QList<Lesson>{linked}}));
    const auto titleChanges = countEmissions(driver.get(), &LessonMonitor::menuTitleChanged);
    const auto actionChanges = countEmissions(driver.get(), &LessonMonitor::currentActionChanged);
    const auto ticks = countEmissions(driver.get(), &LessonMonitor::ticked);
    tickUntil(at(2026, 3, 2, 9, 59, 2));

    // Five ticks; only 09:59:00 turns the preparation into the one-minute warning.
    EXPECT_EQ(*ticks, 5);
    EXPECT_EQ(*actionChanges, 1);
    EXPECT_EQ(*titleChanges, 1);
    EXPECT_EQ(driver->menuTitle(), QStringLiteral("1 min"));
    // The action read between its signals is the one of the last tick.
    EXPECT_EQ(driver->currentAction().effectiveDate, at(2026, 3, 2, 9, 59, 2));

    // A reload that brings the lesson with a link changes what the panel offers to open.
    QCoro::waitFor(driver->reloadLessons());
    EXPECT_EQ(*actionChanges, 2);
    // The title does not depend on the link and must stay silent.
    EXPECT_EQ(*titleChanges, 1);
}

// "name HH:MM reason" for each failing calendar.
QStringList described(const QList<FailingCalendar>& failing) {
    QStringList lines;
    for (const FailingCalendar& calendar : failing)
        lines << calendar.status.name + u' ' +
                     calendar.since.toQDateTime().toLocalTime().toString(QStringLiteral("HH:mm")) +
                     u' ' + calendar.status.failure;
    return lines;
}

// One load at 09:mm: the calendars it reads (none: no calendar is listed), whether the load
// fails as a whole, and the failing calendars the driver shows after it.
struct CalendarLoad {
    int minute;
    // No value means that no calendar is listed at all, which the test also turns into an error of
    // the kind noCalendar.
    std::optional<QList<CalendarSourceStatus>> calendars;
    bool fails;
    // The complete list after this load, in the format of described.
    QStringList failing;
};

struct FailingCalendarsCase {
    const char* name;
    QList<CalendarLoad> loads;
    // Emissions of failingCalendarsChanged over all loads together; a load that leaves the list as
    // it was must not add one.
    int changes;
};

void PrintTo(const FailingCalendarsCase& row, std::ostream* out) {
    *out << row.name;
}

class FailingCalendarsTest : public LessonMonitorTest,
                             public ::testing::WithParamInterface<FailingCalendarsCase> {};

TEST_P(FailingCalendarsTest, EachKeepsTheStartOfItsFailureUntilItIsReadAgain) {
    const auto schedule = std::make_shared<test::ScriptedSchedule>();
    // The schedule is passed as the store and its board separately: lessons reach the driver by
    // the one, the state of each calendar by the other.
    const auto driver = std::make_unique<LessonMonitor>(
        simulation.environment(schedule, logger, QTimeZone::systemTimeZone(), schedule->board));
    const auto changes = countEmissions(driver.get(), &LessonMonitor::failingCalendarsChanged);
    for (const CalendarLoad& load : GetParam().loads) {
        // Adds the minute to the failure message, as one case makes several loads through the same
        // checks.
        SCOPED_TRACE(load.minute);
        clock->set(at(2026, 3, 2, 9, load.minute));
        schedule->calendars = load.calendars;
        // Built for each load but used only when the load is to fail.
        const Error error(QStringLiteral("No calendar could be read."),
                          load.calendars ? Error::Kind::generic : Error::Kind::noCalendar);
        schedule->next = load.fails ? LessonsResult(std::unexpected(error)) : QList<Lesson>{anna};
        // Reloads directly, without a start or ticks, so each row of the table is exactly one
        // load.
        QCoro::waitFor(driver->reloadLessons());
        EXPECT_EQ(described(driver->failingCalendars()), load.failing);
        // Independent of the list above: a single failing calendar does not make the whole load
        // fail, so no error message appears then.
        EXPECT_EQ(driver->lastErrorMessage().has_value(), load.fails);
    }
    EXPECT_EQ(*changes, GetParam().changes);
}

const CalendarSourceStatus school = test::readCalendar(QStringLiteral("School"), 3);
const CalendarSourceStatus bookingsMissing =
    test::failedCalendar(QStringLiteral("Bookings"), QStringLiteral("file not found"));
// The same calendar as bookingsMissing with another reason, to show that the name and not the
// reason decides whether a failure continues.
const CalendarSourceStatus bookingsTimedOut =
    test::failedCalendar(QStringLiteral("Bookings"), QStringLiteral("timed out"));
const CalendarSourceStatus bookingsRead = test::readCalendar(QStringLiteral("Bookings"), 2);
const CalendarSourceStatus schoolMissing =
    test::failedCalendar(QStringLiteral("School"), QStringLiteral("file not found"));
// Has the form of a failed status, but a calendar that is not used for lessons must not be
// reported.
const CalendarSourceStatus familySwitchedOff = [] {
    CalendarSourceStatus status = test::failedCalendar(QStringLiteral("Family"), QString());
    status.usedForLessons = false;
    return status;
}();
// A subscription whose first download is still under way has nothing to show yet, which is not a
// failure.
const CalendarSourceStatus feedDownloading = [] {
    CalendarSourceStatus status = test::failedCalendar(QStringLiteral("Feed"), QString());
    status.kind = CalendarSourceStatus::Kind::subscription;
    status.downloading = true;
    return status;
}();
// A calendar service's calendar whose service stopped: it still answers with its last good day.
const CalendarSourceStatus bookingsKeptDay = [] {
    CalendarSourceStatus status = test::readCalendar(QStringLiteral("Bookings"), 2);
    status.failure = QStringLiteral("the calendar service stopped");
    return status;
}();

// The change counts follow from the lists. In the second case the failure appears (1), its reason
// changes (2) and the third load brings nothing new. In the third case the calendar appears,
// leaves and appears again, three changes, and its start moves from 09:12 to 09:20 because a
// successful read came between.
INSTANTIATE_TEST_SUITE_P(
    Loads, FailingCalendarsTest,
    ::testing::Values(
        FailingCalendarsCase{
            "oneOfTwoFails",
            {{12, QList{school, bookingsMissing}, false, {"Bookings 09:12 file not found"}}},
            1},
        FailingCalendarsCase{
            "keepsItsStartWhileItFailsForAnotherReason",
            {{12, QList{bookingsMissing}, false, {"Bookings 09:12 file not found"}},
             {13, QList{bookingsTimedOut}, false, {"Bookings 09:12 timed out"}},
             {14, QList{bookingsTimedOut}, false, {"Bookings 09:12 timed out"}}},
            2},
        FailingCalendarsCase{
            "readAgainItLeavesAndFailingLaterItStartsAnew",
            {{12, QList{school, bookingsMissing}, false, {"Bookings 09:12 file not found"}},
             {13, QList{school, bookingsRead}, false, {}},
             {20, QList{school, bookingsMissing}, false, {"Bookings 09:20 file not found"}}},
            3},
        FailingCalendarsCase{
            "eachHasItsOwnStart",
            {{12, QList{schoolMissing, bookingsRead}, false, {"School 09:12 file not found"}},
             {15,
              QList{schoolMissing, bookingsMissing},
              false,
              {"School 09:12 file not found", "Bookings 09:15 file not found"}}},
            2},
        FailingCalendarsCase{"aLoadFailingAsAWholeListsEveryCalendar",
                             {{12,
                               QList{schoolMissing, bookingsMissing},
                               true,
                               {"School 09:12 file not found", "Bookings 09:12 file not found"}}},
                             1},
        FailingCalendarsCase{"aCalendarSwitchedOffOrStillDownloadingIsNotFailing",
                             {{12, QList{school, familySwitchedOff, feedDownloading}, false, {}}},
                             0},
        FailingCalendarsCase{"oneAnsweringWithItsLastGoodDayStillFails",
                             {{12, QList{school, bookingsRead}, false, {}},
                              {13,
                               QList{school, bookingsKeptDay},
                               false,
                               {"Bookings 09:13 the calendar service stopped"}},
                              {14, QList{school, bookingsRead}, false, {}}},
                             2},
        FailingCalendarsCase{
            "aLoadThatReadsNoCalendarShowsNone",
            {{12, QList{bookingsMissing}, false, {"Bookings 09:12 file not found"}},
             {13, std::nullopt, true, {}}},
            2}),
    [](const ::testing::TestParamInfo<FailingCalendarsCase>& info) {
        return std::string(info.param.name);
    });

// The combined store answers with the manual lessons when the calendar fails: the driver still
// sees the calendar fail, and the manual lesson is shown and alerted as any other.
TEST_F(LessonMonitorTest, ABrokenCalendarBehindTodaysManualLessonIsStillFailing) {
    clock->set(at(2026, 3, 2, 9, 12));
    // Serves twice: as the calendar behind the combined store and, through its board, as the
    // source of the failing calendars.
    const auto calendar = std::make_shared<test::ScriptedSchedule>();
    calendar->calendars = QList{bookingsMissing};
    calendar->next = std::unexpected(
        Error(QStringLiteral("Could not read the calendar /calendars/Bookings: file not found.")));
    const ManualLessonEntry maria{QUuid::createUuid(), QStringLiteral("Maria"),
                                  TeachingPlatform::zoom, at(2026, 3, 2, 10, 0), 30};
    // The driver's store is the combined one, whose load succeeds with Maria's lesson; the
    // calendar's failure can reach the driver only by the board.
    const auto schedule = std::make_shared<CombinedLessonScheduleStore>(
        calendar, std::make_shared<FixedManualLessons>(QList{maria}), clock,
        QTimeZone::systemTimeZone());
    const auto driver = std::make_unique<LessonMonitor>(
        simulation.environment(schedule, logger, QTimeZone::systemTimeZone(), calendar->board));
    QCoro::waitFor(driver->start());

    EXPECT_EQ(driver->lessons(), QList<Lesson>{maria.makeLesson()});
    // No error message, as the load as a whole succeeded; the failing calendar is reported in its
    // own list instead.
    EXPECT_EQ(driver->lastErrorMessage(), std::nullopt);
    EXPECT_EQ(described(driver->failingCalendars()), QStringList{"Bookings 09:12 file not found"});
    // The five backups of Maria's lesson: manual lessons are planned like those from a calendar.
    EXPECT_EQ(center->pending().size(), 5);
    // 09:56 is four minutes before Maria's start, so this single tick must present the preparation
    // alert.
    simulation.tickAt(at(2026, 3, 2, 9, 56));
    EXPECT_EQ(presentedStates(), QStringList{QStringLiteral("prepare")});
}

TEST(LessonMonitorHelpers, FormatCountdown) {
    // Seconds are rounded to the nearest whole before they are split: 59.5 becomes 60 and so "1m
    // 0s", not "60s", and 245.4 becomes 245 = 4 x 60 + 5. Minutes are not gathered into hours, and
    // negative values show as zero.
    const QList<std::pair<double, QString>> cases{
        {0.4, QStringLiteral("0s")},      {59.4, QStringLiteral("59s")},
        {59.5, QStringLiteral("1m 0s")},  {60, QStringLiteral("1m 0s")},
        {245.4, QStringLiteral("4m 5s")}, {3600, QStringLiteral("60m 0s")},
        {-3, QStringLiteral("0s")},       {-0.5, QStringLiteral("0s")},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(LessonMonitor::formatCountdown(seconds), expected) << seconds;
}

TEST(LessonMonitorHelpers, LessonIdentityTruncatesTheStartTowardZero) {
    // The negative start tells truncation from rounding down: -30.9 becomes -30, where a floor
    // would give -31.
    const QList<std::pair<double, QString>> cases{
        {90, QStringLiteral("Anna|Zoom|90")},
        {30.9, QStringLiteral("Anna|Zoom|30")},
        {-30.9, QStringLiteral("Anna|Zoom|-30")},
    };
    for (const auto& [start, expected] : cases)
        EXPECT_EQ(LessonMonitor::lessonIdentity(
                      lesson(QStringLiteral("Anna"), TeachingPlatform::zoom, Date(start), 1500)),
                  expected)
            << start;
    // Without a lesson there is no identity, rather than an empty one that several absent lessons
    // would share.
    EXPECT_FALSE(LessonMonitor::lessonIdentity(std::nullopt));
}

// The key combines a state with the identity of a lesson. The state is an argument of its own and
// is not read from the action.
TEST(LessonMonitorHelpers, NotificationKeyNamesTheLessonOrElseTheNextLesson) {
    const Lesson anna = lesson(QStringLiteral("Anna"), TeachingPlatform::zoom, Date(90), 1500);
    const Lesson bo = lesson(QStringLiteral("Bo"), TeachingPlatform::lingoAce, Date(4000), 1500);
    TeachingAction action;
    // Both lessons are set so that the first check shows which one takes precedence.
    action.lesson = anna;
    action.nextLesson = bo;
    EXPECT_EQ(LessonMonitor::notificationKey(action, LessonState::prepare),
              QStringLiteral("prepare|Anna|Zoom|90"));
    action.lesson.reset();
    EXPECT_EQ(LessonMonitor::notificationKey(action, LessonState::wrapUp),
              QStringLiteral("wrapUp|Bo|LingoAce|4000"));
    // With neither lesson there is nothing to tell one alert from another, so there is no key.
    action.nextLesson.reset();
    EXPECT_FALSE(LessonMonitor::notificationKey(action, LessonState::prepare));
}

// Four lessons, two of them back to back, ticked once a second from midnight to midnight.
TEST_F(LessonMonitorTest, ASimulatedDayPresentsEveryAlertOnceAtItsSecond) {
    // Bo's 1500 seconds from 11:00 end at 11:25, the second in which Chen's lesson begins.
    const QList<Lesson> day{
        lesson(QStringLiteral("Anna"), TeachingPlatform::zoom, at(2026, 3, 2, 9, 0), 3000),
        lesson(QStringLiteral("Bo"), TeachingPlatform::lingoAce, at(2026, 3, 2, 11, 0), 1500),
        lesson(QStringLiteral("Chen"), TeachingPlatform::microsoftTeams, at(2026, 3, 2, 11, 25),
               1500),
        lesson(QStringLiteral("Dana"), TeachingPlatform::onlineLesson, at(2026, 3, 2, 15, 0), 1800),
    };
    clock->set(at(2026, 3, 2, 0, 0));
    const auto driver = startedDriver(day);
    // Covers midnight itself; tickUntil then goes on from 00:00:01, which makes 86400 ticks in
    // all.
    scheduler->tick();
    tickUntil(at(2026, 3, 2, 23, 59, 59));

    QStringList alerts;
    // The effective date is the moment the action was computed, so the list checks the second of
    // each alert as well as its order.
    for (const TeachingAction& action : presenter->actions())
        alerts << action.effectiveDate.toQDateTime().toLocalTime().toString(
                      QStringLiteral("HH:mm:ss ")) +
                      rawValue(action.state) + QLatin1Char(' ') + action.message;
    // Chen gets no preparation, warning or join alert, because Bo's lesson is still running then;
    // the first alert is "START NOW" at 11:25:00, without a count of remaining seconds. Each
    // wrap-up comes one minute before the end, such as 09:49 for Anna's lesson from 09:00 to
    // 09:50. Dana's join alert has her name where the others have the platform's.
    EXPECT_EQ(alerts, (QStringList{
                          "08:56:00 prepare 4 min before next lesson",
                          "08:59:00 oneMinuteWarning 1 minute before next lesson",
                          "08:59:30 joinPlatform Join Zoom now",
                          "08:59:40 startNow START NOW - 20 seconds remaining",
                          "09:49:00 wrapUp Finish up Anna",
                          "10:56:00 prepare 4 min before next lesson",
                          "10:59:00 oneMinuteWarning 1 minute before next lesson",
                          "10:59:30 joinPlatform Join LingoAce now",
                          "10:59:40 startNow START NOW - 20 seconds remaining",
                          "11:24:00 wrapUp Finish up Bo",
                          "11:25:00 startNow START NOW",
                          "11:49:00 wrapUp Finish up Chen",
                          "14:56:00 prepare 4 min before next lesson",
                          "14:59:00 oneMinuteWarning 1 minute before next lesson",
                          "14:59:30 joinPlatform Join Dana now",
                          "14:59:40 startNow START NOW - 20 seconds remaining",
                          "15:29:00 wrapUp Finish up Dana",
                      }));
    // After the last lesson the title falls back to the application's name, as it was before the
    // first load.
    EXPECT_EQ(driver->menuTitle(), QStringLiteral("Tavrin"));
}

} // namespace
} // namespace tavrin
