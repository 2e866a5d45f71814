/*
 * Exercises DesktopNotifier on a private bus, with a fake notification service wherever something
 * has to answer. The asynchronous calls are waited for in place, and the arguments the fake
 * recorded are then compared with the expected ones. The hints and the expiry time are also
 * checked through static functions, without a bus. The clock stands still at 70 seconds since
 * 1970, so an identifier that names second 90 is always 20 seconds away from its start.
 */
#include "platform/notifications/linux/DesktopNotifier.h"
#include "model/AppIdentity.h"
#include "model/SettableDateProvider.h"

#include "FakeNotificationService.h"

#include <QCoroTask>
#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::test::FakeNotificationService;
using tavrin::test::PrivateBus;

namespace {

// The title, sound and category are the same for all requests here. The trigger date does not
// enter the expected results: the start time is taken from the number inside the identifier.
NotificationRequest request(const QString& identifier, const QString& body) {
    return {
        identifier, {"Tavrin: START NOW", body, true, "tavrin.lesson"}, {2026, 3, 2, 9, 59, 40}};
}

// 20 seconds before the start the identifiers below name (90 seconds since 1970).
const auto twentySecondsBefore = std::make_shared<SettableDateProvider>(Date(70));

} // namespace

// A bus without the service gives the value false, not an error. The same notifier is asked again
// after the service became activatable, so an answer remembered from the first call would fail the
// test. Nothing has to be running for the second answer to be true.
TEST(DesktopNotifier, AuthorisationFollowsAServiceOnTheBusOrActivatable) {
    PrivateBus bus;
    DesktopNotifier notifier(bus.connect(), twentySecondsBefore);
    EXPECT_EQ(QCoro::waitFor(notifier.serviceAvailable()), false);

    bus.addActivatableService(DesktopNotifier::serviceName);
    EXPECT_EQ(QCoro::waitFor(notifier.serviceAvailable()), true);
}

// The fake reports no capabilities at all: owning the name on the bus is enough to count as
// available.
TEST(DesktopNotifier, AuthorisationSeesARunningService) {
    PrivateBus bus;
    FakeNotificationService service(bus.connect(), {});
    DesktopNotifier notifier(bus.connect(), twentySecondsBefore);
    EXPECT_EQ(QCoro::waitFor(notifier.serviceAvailable()), true);
}

// A connection that was never made must be told apart from a bus without the service, so the
// result holds an error here and not false.
TEST(DesktopNotifier, WithoutABusTheQuestionFails) {
    DesktopNotifier notifier(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/tavrin-bus"),
                                      QStringLiteral("no-bus")),
        twentySecondsBefore);
    const auto available = QCoro::waitFor(notifier.serviceAvailable());
    ASSERT_FALSE(available.has_value());
    EXPECT_EQ(available.error().kind(), Error::Kind::notification);
    // Qt keeps named connections in a table for the whole process, so the name is released for
    // later use.
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
}

// One request and what the service must receive for it. The body is what goes in and shownBody
// what comes out, which differ only when the server reads markup. Urgency uses the levels of the
// notification specification, 1 for normal and 2 for critical. The timeout is in milliseconds, and
// -1 leaves it to the server.
struct NotifyCase {
    const char* label;
    QStringList capabilities;
    const char* identifier;
    const char* body;
    const char* shownBody;
    int urgency;
    int expireTimeout;
};

class DesktopNotifierNotifyTest : public ::testing::TestWithParam<NotifyCase> {};

TEST_P(DesktopNotifierNotifyTest, SendsTitleBodyAndHints) {
    const NotifyCase& c = GetParam();
    PrivateBus bus;
    // The service must own its name before notify is called, since the request would otherwise
    // find nobody to answer.
    FakeNotificationService service(bus.connect(), c.capabilities);
    DesktopNotifier notifier(bus.connect(), twentySecondsBefore);

    const auto shown = QCoro::waitFor(notifier.notify(request(c.identifier, c.body)));
    ASSERT_TRUE(shown.has_value()) << shown.error().localizedDescription().toStdString();
    // The fake uses the number of notifications recorded so far as the id, so the first one gets
    // 1.
    EXPECT_EQ(shown->id, 1u);
    // The request carries no link and none of the rows lists the actions capability.
    EXPECT_FALSE(shown->offersJoin);
    ASSERT_EQ(service.notifications().size(), 1);
    const auto& n = service.notifications().first();
    EXPECT_EQ(n.appName, "Tavrin");
    EXPECT_EQ(n.summary, "Tavrin: START NOW");
    // Only a server with body-markup gets the text escaped: <b> becomes &lt;b&gt; and & becomes
    // &amp;, while the double quotes stay. A plain server would show such escapes literally.
    EXPECT_EQ(n.body, QString::fromUtf8(c.shownBody));
    EXPECT_EQ(n.hints.value("sound-name").toString(), "message-new-instant");
    EXPECT_EQ(n.hints.value("category").toString(), "tavrin.lesson");
    EXPECT_EQ(n.hints.value("desktop-entry").toString(), AppIdentity::applicationId);
    EXPECT_EQ(n.hints.value("urgency").toInt(), c.urgency);
    EXPECT_EQ(n.expireTimeout, c.expireTimeout);
}

// The start row expects 90 - 70 = 20 seconds, hence 20000, and critical urgency. The last row has
// the word start in the name part of a finish identifier, which must change neither value.
INSTANTIATE_TEST_SUITE_P(Bodies, DesktopNotifierNotifyTest,
                         ::testing::Values(NotifyCase{"PlainServerGetsTheTextAsItIs",
                                                      {"body"},
                                                      "tavrin.backup.join.90.Anna",
                                                      "Join <b>Tom</b> & \"Li\" now.",
                                                      "Join <b>Tom</b> & \"Li\" now.",
                                                      1,
                                                      -1},
                                           NotifyCase{
                                               "MarkupServerGetsItEscaped",
                                               {"body", "body-markup"},
                                               "tavrin.backup.join.90.Anna",
                                               "Join <b>Tom</b> & \"Li\" now.",
                                               "Join &lt;b&gt;Tom&lt;/b&gt; &amp; \"Li\" now.",
                                               1,
                                               -1},
                                           NotifyCase{"StartNowIsCritical",
                                                      {"body"},
                                                      "tavrin.backup.start.90.Anna",
                                                      "-李 O'Neil/x starts in 20 seconds.",
                                                      "-李 O'Neil/x starts in 20 seconds.",
                                                      2,
                                                      20000},
                                           NotifyCase{"OnlyTheKindDecidesUrgency",
                                                      {"body"},
                                                      "tavrin.backup.finish.90.start.",
                                                      "Finish start. now.",
                                                      "Finish start. now.",
                                                      1,
                                                      -1}),
                         [](const auto& info) { return std::string(info.param.label); });

// Both conditions have to hold: the server lists actions, and the link is one the notifier
// accepts. An empty link, a javascript: link and a link with a user name and password are turned
// down although the server could show the button. The notification itself is still sent in those
// rows, just without actions.
TEST(DesktopNotifier, OffersJoinOnlyForASafeLinkOnAServerWithActions) {
    const struct {
        const char* label;
        QStringList capabilities;
        QString link;
        bool offered;
    } cases[] = {
        {"actions", {"body", "actions"}, "https://zoom.us/j/1", true},
        {"noActions", {"body"}, "https://zoom.us/j/1", false},
        {"noLink", {"actions"}, "", false},
        {"unsafeLink", {"actions"}, "javascript:alert(1)", false},
        {"credentials", {"actions"}, "https://u:p@zoom.us/j/1", false},
    };
    for (const auto& c : cases) {
        // A new bus for each row keeps the recorded list at one entry and the service name free
        // for the next fake.
        PrivateBus bus;
        FakeNotificationService service(bus.connect(), c.capabilities);
        DesktopNotifier notifier(bus.connect(), twentySecondsBefore);
        NotificationRequest linked = request("tavrin.backup.join.1.A", "b");
        linked.content.joinURL = c.link;
        const auto shown = QCoro::waitFor(notifier.notify(linked));
        ASSERT_TRUE(shown.has_value()) << c.label;
        EXPECT_EQ(shown->offersJoin, c.offered) << c.label;
        ASSERT_EQ(service.notifications().size(), 1) << c.label;
        // The list alternates between action keys and their labels. The key default stands for a
        // click on the notification itself and join for the button, so both lead to the same
        // offer.
        EXPECT_EQ(service.notifications().first().actions,
                  (c.offered ? QStringList{"default", "Join", "join", "Join"} : QStringList()))
            << c.label;
    }
}

// Turning the sound off takes two changes: no sound name is sent, and the server is told not to
// play one of its own. An empty category leaves the hint out instead of sending an empty string.
TEST(DesktopNotifier, SilentContentSuppressesTheSound) {
    NotificationRequest silent = request("other", "x");
    silent.content.defaultSound = false;
    silent.content.categoryIdentifier.clear();
    const QVariantMap hints = DesktopNotifier::hints(silent);
    EXPECT_FALSE(hints.contains("sound-name"));
    EXPECT_TRUE(hints.value("suppress-sound").toBool());
    EXPECT_FALSE(hints.contains("category"));
}

// Nothing on this bus owns the name or can be activated for it. The error text has to name the
// service, so that a log line built from it tells what was missing.
TEST(DesktopNotifier, FailsWhenNoServiceAnswers) {
    PrivateBus bus;
    DesktopNotifier notifier(bus.connect(), twentySecondsBefore);
    const auto shown = QCoro::waitFor(notifier.notify(request("tavrin.backup.join.1.A", "b")));
    ASSERT_FALSE(shown.has_value());
    EXPECT_TRUE(shown.error().localizedDescription().contains("org.freedesktop.Notifications"));
}

// The timeout is the start in the identifier minus now, in milliseconds: 90 - 72.25 gives 17750,
// and a start before 1970 works the same way, -30 - (-50) giving 20000. Dots in the name after the
// number do no harm. A start that is not a number, another kind or a foreign identifier falls back
// to -1.
TEST(DesktopNotifier, TheStartNowNotificationExpiresAtTheLessonsStart) {
    const struct {
        const char* identifier;
        double now;
        qint32 expected;
    } cases[] = {
        {"tavrin.backup.start.90.Anna", 70, 20000},
        {"tavrin.backup.start.90.Anna", 72.25, 17750},
        // A late delivery still ends: 0 would mean never.
        {"tavrin.backup.start.90.Anna", 90, 1},
        {"tavrin.backup.start.90.Anna", 500, 1},
        {"tavrin.backup.start.-30.Anna", -50, 20000},
        {"tavrin.backup.start.90.Anna.with.dots", 80, 10000},
        {"tavrin.backup.start.soon.Anna", 70, -1},
        {"tavrin.backup.join.90.Anna", 70, -1},
        {"tavrin.backup.finish.90.start.", 70, -1},
        {"other", 70, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopNotifier::expireTimeout(request(c.identifier, "b"), Date(c.now)),
                  c.expected)
            << c.identifier << " at " << c.now;
}
