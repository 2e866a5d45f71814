#include "monitoring/WorkflowTransitionScheduler.h"

#include "model/SettableDateProvider.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Runs the event loop until done() holds or the deadline passes; true when done.
bool runUntil(const std::function<bool()>& done, int timeoutMs = 2000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
}

TEST(WorkflowTransitionSchedulerTest, aimsJustAfterTheNextWholeSecond) {
    const std::pair<double, int> cases[] = {
        {1000.0, 1001}, {1000.5, 501}, {1000.999, 2}, {1000.9995, 2}, {1000.0001, 1001}};
    for (const auto& [now, expected] : cases)
        EXPECT_EQ(WorkflowTransitionScheduler::millisecondsToNextTick(Date(now)), expected) << now;
}

TEST(WorkflowTransitionSchedulerTest, firstTickComesOnALaterTurnThenTheTicksRepeat) {
    // A clock stuck just before a whole second makes every later tick due within milliseconds.
    WorkflowTransitionScheduler scheduler(std::make_shared<SettableDateProvider>(Date(1000.999)));
    int ticks = 0;
    scheduler.start([&] { ++ticks; });
    EXPECT_EQ(ticks, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(runUntil([&] { return ticks >= 4; }));
}

TEST(WorkflowTransitionSchedulerTest, secondStartReplacesTheFirst) {
    WorkflowTransitionScheduler scheduler(std::make_shared<SettableDateProvider>(Date(1000.999)));
    int first = 0;
    int second = 0;
    scheduler.start([&] { ++first; });
    ASSERT_TRUE(runUntil([&] { return first >= 2; }));
    const int firstBefore = first;
    scheduler.start([&] { ++second; });
    scheduler.start([&] { ++second; });
    EXPECT_TRUE(runUntil([&] { return second >= 4; }));
    EXPECT_EQ(first, firstBefore);
}

TEST(WorkflowTransitionSchedulerTest, callbackMayStartAgain) {
    WorkflowTransitionScheduler scheduler(std::make_shared<SettableDateProvider>(Date(1000.5)));
    int outer = 0;
    int inner = 0;
    scheduler.start([&] {
        ++outer;
        scheduler.start([&] { ++inner; });
    });
    // The replacement's first tick comes at once, not after the half second the clock leaves.
    EXPECT_TRUE(runUntil([&] { return inner >= 1; }, 200));
    EXPECT_EQ(outer, 1);
}

// How late the ticks come after their whole seconds is measured by bench_scheduler_lateness,
// not asserted here: on a loaded machine any bound on wall-clock time is a guess.
TEST(WorkflowTransitionSchedulerTest, realTicksComeInLaterWholeSeconds) {
    const auto clock = std::make_shared<SystemDateProvider>();
    WorkflowTransitionScheduler scheduler(clock);
    QList<Date> ticks;
    scheduler.start([&] { ticks.append(clock->now()); });
    ASSERT_TRUE(runUntil([&] { return ticks.size() >= 2; }, 5000));
    EXPECT_GT(std::floor(ticks[1].secondsSince1970()), std::floor(ticks[0].secondsSince1970()));
}

} // namespace
} // namespace tavrin
