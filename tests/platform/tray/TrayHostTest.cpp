/*
 * Runs TrayHost against a fake watcher on a private bus and checks what running() says at each
 * stage. The host and the watcher sit on separate connections, so questions, replies and signals
 * travel over the bus and arrive while eventually() runs the event loop. Holding the answers back
 * separates what the host learns from a signal from what it learns by asking. The last tests cover
 * a watcher that comes and goes, and a bus that cannot be reached.
 */
#include "platform/tray/TrayHost.h"

#include "FakeStatusNotifierWatcher.h"
#include "PrivateBus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::test::FakeStatusNotifierWatcher;
using tavrin::test::PrivateBus;

namespace {

const std::optional<QString> statusNotifierItem = QStringLiteral("StatusNotifierItem");

// Runs the event loop until the condition holds, for at most ten seconds.
template <typename Condition> bool eventually(Condition condition) {
    const QDeadlineTimer deadline(10000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asks once more after the loop, so a condition met by the last batch of events counts even
    // when the deadline has passed.
    return condition();
}

} // namespace

TEST(TrayHost, TheProbeAnswersAtOnceWhileTheWatcherHoldsItsQuestionAndALateAnswerFlipsIt) {
    PrivateBus bus;
    // The host is registered from the start, so the held reply will carry true as soon as it is
    // let go.
    FakeStatusNotifierWatcher watcher(bus.connect(), FakeStatusNotifierWatcher::Answers::whenTold,
                                      true);
    TrayHost host(bus.connect());
    int appearances = 0;
    host.setOnStatusNotifierHostAppeared([&appearances] { ++appearances; });
    // The question has to reach the watcher first; otherwise answerHeld() would find nothing to
    // answer.
    ASSERT_TRUE(eventually([&] { return watcher.questions() > 0; }));
    const int questions = watcher.questions();

    // Every call returned before the watcher answered, and none asked again while the
    // question was open.
    for (int call = 0; call < 5; ++call)
        EXPECT_EQ(host.running(), std::nullopt);
    EXPECT_EQ(watcher.answered(), 0);
    EXPECT_EQ(watcher.questions(), questions);
    EXPECT_EQ(appearances, 0);

    watcher.answerHeld();
    EXPECT_TRUE(eventually([&] { return host.running() == statusNotifierItem; }));
    EXPECT_EQ(appearances, 1);
}

TEST(TrayHost, AHostThatRegistersIsSeenFromTheSignalWhileQuestionsHang) {
    PrivateBus bus;
    // Starts with no host registered and never calls answerHeld(), so the signal is the one source
    // of the news.
    FakeStatusNotifierWatcher watcher(bus.connect(), FakeStatusNotifierWatcher::Answers::whenTold);
    TrayHost host(bus.connect());
    int appearances = 0;
    host.setOnStatusNotifierHostAppeared([&appearances] { ++appearances; });
    ASSERT_TRUE(eventually([&] { return watcher.questions() > 0; }));

    watcher.registerHost();
    EXPECT_TRUE(eventually([&] { return appearances == 1; }));
    EXPECT_EQ(host.running(), statusNotifierItem);
    EXPECT_EQ(watcher.answered(), 0);
}

TEST(TrayHost, AHostPropertyThatChangesIsSeenFromPropertiesChangedWhileQuestionsHang) {
    PrivateBus bus;
    FakeStatusNotifierWatcher watcher(bus.connect(), FakeStatusNotifierWatcher::Answers::whenTold);
    TrayHost host(bus.connect());
    ASSERT_TRUE(eventually([&] { return watcher.questions() > 0; }));

    watcher.announceHostProperty();
    EXPECT_TRUE(eventually([&] { return host.running() == statusNotifierItem; }));
    // Zero answers rules out that the host learned of it from a reply.
    EXPECT_EQ(watcher.answered(), 0);
}

TEST(TrayHost, AWatcherThatComesLaterIsAskedAndOneThatGoesTakesItsHostAlong) {
    PrivateBus bus;
    TrayHost host(bus.connect());
    int appearances = 0;
    host.setOnStatusNotifierHostAppeared([&appearances] { ++appearances; });
    EXPECT_EQ(host.running(), std::nullopt);
    auto watcher = std::make_unique<FakeStatusNotifierWatcher>(
        bus.connect(), FakeStatusNotifierWatcher::Answers::atOnce, true);
    EXPECT_TRUE(eventually([&] { return host.running() == statusNotifierItem; }));

    // Destroying the fake gives up its service name. running() must go back to nullopt, and the
    // count stays at 1 because a host going away is no appearance.
    watcher.reset();
    EXPECT_TRUE(eventually([&] { return host.running() == std::nullopt; }));
    EXPECT_EQ(appearances, 1);
}

TEST(TrayHost, WithoutABusThereIsNoStatusNotifierHost) {
    TrayHost host(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/tavrin-bus"),
                                                QStringLiteral("no-bus")));
    EXPECT_EQ(host.running(), std::nullopt);
    // Lets queued events run, so that a late failure could still change the answer before it is
    // checked again.
    QCoreApplication::processEvents();
    EXPECT_EQ(host.running(), std::nullopt);
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
}
