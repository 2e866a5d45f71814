/*
 * Runs InProcessNotificationCenter with real event loop timers but a clock that moves only when a
 * test sets it. Tests add requests through the fixture and look at the pending list, or put the
 * clock a few milliseconds before a trigger and run the loop until the fake service or the log
 * shows the outcome. The fake is started by the tests that need it, so the others see a bus
 * without a notification service. The factory's choice of this center is checked as well.
 */
#include "platform/notifications/linux/InProcessNotificationCenter.h"

#include "FakeNotificationService.h"
#include "TestEnvironment.h"
#include "model/SettableDateProvider.h"
#include "platform/notifications/NotificationCenterFactory.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::test::FakeNotificationService;
using tavrin::test::PrivateBus;

namespace {

// Triggers are plain wall-clock fields without a zone, so the center and the test's clock have to
// agree on this one.
const QTimeZone berlin("Europe/Berlin");

NotificationRequest request(const QString& identifier, NotificationTrigger trigger) {
    return {identifier, {"Tavrin: join now", "Join Anna now.", true, "tavrin.lesson"}, trigger};
}

// Runs the event loop until the condition holds or the time is up; real timers are what is
// tested here, so the wait is real but short.
bool runUntil(const std::function<bool()>& condition, int milliseconds) {
    // Each pass runs a nested loop for about 5 ms, so timers and bus replies are handled between
    // two checks. A true condition ends the wait at once; a test that expects nothing to happen
    // waits the full time. The condition is evaluated once more at the end, so a change in the
    // last pass still counts.
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition() && elapsed.elapsed() < milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return condition();
}

class InProcessCenterTest : public ::testing::Test {
protected:
    QStringList pendingIdentifiers() {
        QStringList ids;
        for (const auto& r : QCoro::waitFor(center.pendingNotificationRequests()))
            ids << r.identifier;
        return ids;
    }
    // The ASSERT leaves only this helper: the test goes on after a failed add, but is reported as
    // failed.
    void add(const NotificationRequest& r) {
        const auto added = QCoro::waitFor(center.add(r));
        ASSERT_TRUE(added.has_value()) << added.error().localizedDescription().toStdString();
    }

    // Declared before the center, which talks over it: members are destroyed in reverse order, so
    // the bus outlives the center.
    PrivateBus bus;
    std::shared_ptr<SettableDateProvider> clock =
        std::make_shared<SettableDateProvider>(test::at(2026, 3, 2, 9, 0, 0, berlin));
    std::shared_ptr<DebugLogService> logger =
        std::make_shared<DebugLogService>(test::testHome() + QStringLiteral("/in-process-log"));
    InProcessNotificationCenter center{std::make_shared<DesktopNotifier>(bus.connect(), clock),
                                       logger, clock, berlin};
};

} // namespace

// A request added under a known identifier replaces the old one and moves to the end. The expected
// order is neither by time nor by name: join at 9:59:30, other at 11:00, then prepare, which was
// first before its second add. Removing an identifier that is not pending changes nothing.
TEST_F(InProcessCenterTest, KeepsPendingRequestsReplacingByIdentifier) {
    add(request("tavrin.backup.prepare.1.A", {2026, 3, 2, 9, 56, 0}));
    add(request("tavrin.backup.join.1.A", {2026, 3, 2, 9, 59, 30}));
    add(request("other.reminder", {2026, 3, 2, 11, 0, 0}));
    add(request("tavrin.backup.prepare.1.A", {2026, 3, 2, 9, 57, 0}));
    EXPECT_EQ(pendingIdentifiers(), (QStringList{"tavrin.backup.join.1.A", "other.reminder",
                                                 "tavrin.backup.prepare.1.A"}));
    // The position alone would not show which of the two prepare requests survived; the trigger
    // has to be the later 9:57.
    EXPECT_EQ(QCoro::waitFor(center.pendingNotificationRequests()).last().trigger,
              (NotificationTrigger{2026, 3, 2, 9, 57, 0}));

    QCoro::waitFor(center.removePendingNotificationRequests(
        {"tavrin.backup.join.1.A", "tavrin.backup.prepare.1.A", "not.there"}));
    EXPECT_EQ(pendingIdentifiers(), QStringList{"other.reminder"});
}

// The trigger lies one second before the clock's 9:00:00. Adding it still reports success, so a
// caller that is slightly late gets no error.
TEST_F(InProcessCenterTest, APastTriggerIsAcceptedButNeverPending) {
    add(request("tavrin.backup.join.1.A", {2026, 3, 2, 8, 59, 59}));
    EXPECT_TRUE(pendingIdentifiers().isEmpty());
}

TEST_F(InProcessCenterTest, DeliversThroughTheDesktopNotifierWhenDue) {
    FakeNotificationService service(bus.connect(), {"body"});
    // Leaves 0.05 seconds to the join trigger and 10.05 to the start trigger, so within the two
    // seconds below only the first can come due. It then has to be gone from the pending list
    // while the second stays.
    clock->set(test::at(2026, 3, 2, 9, 59, 29.95, berlin));
    add(request("tavrin.backup.join.1.A", {2026, 3, 2, 9, 59, 30}));
    add(request("tavrin.backup.start.1.A", {2026, 3, 2, 9, 59, 40}));

    ASSERT_TRUE(runUntil([&] { return !service.notifications().isEmpty(); }, 2000));
    EXPECT_EQ(service.notifications().first().summary, "Tavrin: join now");
    EXPECT_EQ(service.notifications().first().body, "Join Anna now.");
    EXPECT_EQ(pendingIdentifiers(), QStringList{"tavrin.backup.start.1.A"});
}

// Removal must also stop a delivery whose timer is already running.
TEST_F(InProcessCenterTest, ARemovedRequestIsNotDelivered) {
    FakeNotificationService service(bus.connect(), {"body"});
    clock->set(test::at(2026, 3, 2, 9, 59, 29.95, berlin));
    add(request("tavrin.backup.join.1.A", {2026, 3, 2, 9, 59, 30}));
    QCoro::waitFor(center.removePendingNotificationRequests({"tavrin.backup.join.1.A"}));
    // 200 ms is four times the 50 ms left when the request was added, enough for a delivery that
    // was not cancelled to show up.
    EXPECT_FALSE(runUntil([&] { return !service.notifications().isEmpty(); }, 200));
}

TEST_F(InProcessCenterTest, ADeliveredNotificationIsClosedByItsIdentifierOnce) {
    FakeNotificationService service(bus.connect(), {"body"});
    clock->set(test::at(2026, 3, 2, 9, 59, 29.95, berlin));
    add(request("tavrin.backup.join.1.A", {2026, 3, 2, 9, 59, 30}));
    ASSERT_TRUE(runUntil([&] { return !service.notifications().isEmpty(); }, 2000));
    // The id arrives with the reply of Notify.
    ASSERT_TRUE(runUntil(
        [&] {
            QCoro::waitFor(center.removeDeliveredNotifications(
                {"tavrin.backup.prepare.1.A", "tavrin.backup.join.1.A"}));
            return !service.closed().isEmpty();
        },
        2000));
    QCoro::waitFor(center.removeDeliveredNotifications({"tavrin.backup.join.1.A"}));
    EXPECT_EQ(service.closed(), QList<quint32>{1});
}

// No service is started here, so the delivery fails after add has already reported success. The
// log is where the failure then has to appear.
TEST_F(InProcessCenterTest, AFailedDeliveryIsLogged) {
    clock->set(test::at(2026, 3, 2, 9, 59, 29.99, berlin));
    add(request("tavrin.backup.join.1.A", {2026, 3, 2, 9, 59, 30}));
    const auto logged = [&] {
        // Checked first because last() must not be called on an empty list.
        return !logger->latestLines().isEmpty() &&
               logger->latestLines().last().contains(
                   "backup notification delivery failed error=org.freedesktop.Notifications");
    };
    EXPECT_TRUE(runUntil(logged, 2000));
}

// The same center is asked before and after the service appears, so the answer has to come from
// the bus each time.
TEST_F(InProcessCenterTest, AuthorisationAsksTheNotificationService) {
    EXPECT_EQ(QCoro::waitFor(center.requestAuthorization(true, true)), false);
    FakeNotificationService service(bus.connect(), {});
    EXPECT_EQ(QCoro::waitFor(center.requestAuthorization(true, true)), true);
}

// The private bus has no systemd manager, which makes the factory take the in-process center. The
// cast checks the type actually built, and the log must hold exactly one line that gives the
// choice and its reason.
TEST_F(InProcessCenterTest, TheFactoryFallsBackWithoutASystemdManagerAndSaysSo) {
    const auto picked = NotificationCenterFactory::create(logger, clock, berlin, bus.connect());
    EXPECT_NE(dynamic_cast<InProcessNotificationCenter*>(picked.get()), nullptr);
    ASSERT_EQ(logger->latestLines().size(), 1);
    // Only the end is compared, which leaves room for whatever the logger puts in front of the
    // message.
    EXPECT_TRUE(logger->latestLines().first().endsWith(
        "system notification center=in-process reason=no systemd user manager on the session bus"));
}
