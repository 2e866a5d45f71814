#include "platform/notifications/linux/SystemdNotificationCenter.h"

#include "TestEnvironment.h"
#include "model/JoinLink.h"
#include "model/SystemDateProvider.h"
#include "monitoring/SystemNotificationScheduler.h"
#include "platform/notifications/NotificationCenterFactory.h"
#include "platform/translations/AppTranslations.h"

#include <QCoroTask>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

using namespace tavrin;

namespace {

const QTimeZone berlin("Europe/Berlin");

// The default trigger serves the tests that do not look at the time.
NotificationRequest request(const QString& identifier, const QString& body,
                            NotificationTrigger trigger = {2026, 3, 2, 9, 59, 40}) {
    return {identifier, {"Tavrin: START NOW", body, true, "tavrin.lesson"}, trigger};
}

} // namespace

TEST(SystemdNotificationCenter, UnitNamesAreValidAndFollowTheIdentifierOnly) {
    // Prefix plus 40 hex digits, whatever the input: spaces, quotes, slashes and systemd's %
    // specifiers cannot reach the unit name, and an identifier of over 1000 characters gives the
    // same length.
    const QRegularExpression valid(QStringLiteral("^tavrin-backup-[0-9a-f]{40}$"));
    const QStringList identifiers{
        "tavrin.backup.join.90.Anna",
        "tavrin.backup.join.90.-O'Brien \"Li\" 李小明/Ann $HOME %n",
        "tavrin.backup.join.90." + QString(1000, u'x'),
        "tavrin.backup.join.91.Anna",
    };
    QStringList names;
    for (const QString& identifier : identifiers) {
        const QString name = SystemdNotificationCenter::unitName(identifier);
        EXPECT_TRUE(valid.match(name).hasMatch()) << name.toStdString();
        // The name has to be repeatable, because activeTimers finds an identifier's timers by
        // computing the name again.
        EXPECT_EQ(SystemdNotificationCenter::unitName(identifier), name);
        names << name;
    }
    // If two identifiers shared a name, the set would shrink below the number of inputs; "90.Anna"
    // and "91.Anna" differ in a single digit.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), identifiers.size());
}

TEST(SystemdNotificationCenter, OnCalendarNamesTheLocalTimeAndZone) {
    // Each part is padded to two digits, so 9:05:07 becomes 09:05:07. The zone is written out, so
    // the time does not depend on the zone the manager runs in.
    EXPECT_EQ(SystemdNotificationCenter::onCalendar({2026, 3, 2, 9, 5, 7}, berlin),
              "2026-03-02 09:05:07 Europe/Berlin");
    EXPECT_EQ(SystemdNotificationCenter::onCalendar({2026, 12, 31, 23, 59, 59},
                                                    QTimeZone("America/New_York")),
              "2026-12-31 23:59:59 America/New_York");
}

TEST(SystemdNotificationCenter, TheServiceArgvCarriesTheTextUnchanged) {
    // The text stays one list element without quoting or escaping; the command-line test sends the
    // same kind of text through the real program.
    const QString body = "-O'Brien \"Li\" 李/x $HOME starts in 20 seconds.";
    EXPECT_EQ(SystemdNotificationCenter::notifyArguments("/opt/tavrin/tavrin-cli",
                                                         request("tavrin.backup.start.1.-x", body)),
              (QStringList{"/opt/tavrin/tavrin-cli", "notify", "--identifier",
                           "tavrin.backup.start.1.-x", "--title", "Tavrin: START NOW", "--body",
                           body, "--category", "tavrin.lesson"}));
    NotificationRequest plain = request("id", "b");
    // An empty category must drop the option together with its value, not pass an empty string.
    plain.content.categoryIdentifier.clear();
    EXPECT_EQ(SystemdNotificationCenter::notifyArguments("/cli", plain),
              (QStringList{"/cli", "notify", "--identifier", "id", "--title", "Tavrin: START NOW",
                           "--body", "b"}));
    // The link is one argument of its own, as it is.
    NotificationRequest linked = plain;
    linked.content.joinURL = "https://zoom.us/j/1?pwd=$HOME;`id`";
    // The command without category or link has eight elements, 0 to 7, so mid(8) is just what the
    // link adds.
    EXPECT_EQ(SystemdNotificationCenter::notifyArguments("/cli", linked).mid(8),
              (QStringList{"--join-url", "https://zoom.us/j/1?pwd=$HOME;`id`"}));
}

// Against a real systemd user manager and notification daemon, driven by
// The notify service is given the bus and the language of the process that plans it, and
// nothing else of its environment; a variable that is not set is left out.
TEST(SystemdNotificationCenter, TheServiceIsGivenTheBusAndTheLanguageOfThisProcess) {
    const QList<const char*> names{
        "DBUS_SESSION_BUS_ADDRESS", "LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES", "LC_TIME"};
    QList<std::optional<QByteArray>> saved;
    for (const char* name : names)
        saved << (qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
    qputenv("LANGUAGE", "zh_CN:en");
    qputenv("LANG", "zh_CN.UTF-8");
    qunsetenv("LC_ALL");
    qputenv("LC_MESSAGES", "");
    qputenv("LC_TIME", "de_DE.UTF-8");
    EXPECT_EQ(SystemdNotificationCenter::serviceEnvironmentOfThisProcess(),
              (QStringList{"DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus",
                           "LANGUAGE=zh_CN:en", "LANG=zh_CN.UTF-8"}));
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (saved[i])
            qputenv(names[i], *saved[i]);
        else
            qunsetenv(names[i]);
    }
}

// tests/e2e/backup_notifications.sh: it sets TAVRIN_E2E_SYSTEMD_BUS and TAVRIN_E2E_STUDENT and
// runs the Live tests one at a time, with this process's session bus on the manager's bus.
class SystemdNotificationCenterLive : public ::testing::Test {
protected:
    // The fixture's members, the center included, are constructed before this runs. A skip or a
    // failed ASSERT here keeps the test body from running.
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("TAVRIN_E2E_SYSTEMD_BUS"))
            GTEST_SKIP() << "run by tests/e2e/backup_notifications.sh";
        ASSERT_TRUE(SystemdNotificationCenter::managerReachable(QDBusConnection::sessionBus()));
    }

    QStringList pendingIdentifiers() {
        QStringList ids;
        for (const auto& r : QCoro::waitFor(center.pendingNotificationRequests()))
            ids << r.identifier;
        // Sorted so that the comparisons do not depend on the order in which the requests are
        // listed.
        ids.sort();
        return ids;
    }
    void add(const NotificationRequest& r) {
        const auto added = QCoro::waitFor(center.add(r));
        ASSERT_TRUE(added.has_value()) << added.error().localizedDescription().toStdString();
    }

    // The timer units of the identifier that the manager still counts as active, straight from
    // the manager.
    static int activeTimers(const QString& identifier) {
        QDBusMessage list = QDBusMessage::createMethodCall(
            "org.freedesktop.systemd1", "/org/freedesktop/systemd1",
            "org.freedesktop.systemd1.Manager", "ListUnitsByPatterns");
        // The empty first list means no filter by state, so stopped units can be in the reply too.
        // The pattern allows any suffix after the unit name, which also catches timers that have
        // been replaced.
        list << QStringList()
             << QStringList{SystemdNotificationCenter::unitName(identifier) + "-*.timer"};
        const QDBusMessage reply = QDBusConnection::sessionBus().call(list);
        const QDBusArgument units = reply.arguments().value(0).value<QDBusArgument>();
        int count = 0;
        units.beginArray();
        while (!units.atEnd()) {
            QString name, description, load, active, sub, following, jobType;
            QDBusObjectPath path, jobPath;
            quint32 jobId = 0;
            units.beginStructure();
            // The fields must be read in the order of the reply's structure, ssssssouso, and all
            // of them before endStructure, although only the active state is used.
            units >> name >> description >> load >> active >> sub >> following >> path >> jobId >>
                jobType >> jobPath;
            units.endStructure();
            // A stopped timer may still be listed with another state and must not count.
            count += active == "active" ? 1 : 0;
        }
        units.endArray();
        return count;
    }

    // Replaced timers stop within moments; waits for that on the real manager.
    static bool settlesToOneTimer(const QString& identifier) {
        QElapsedTimer elapsed;
        elapsed.start();
        // Zero timers is as unsettled as two. Each round asks the manager again, with about 20 ms
        // of event loop in between, for up to 2 s.
        while (activeTimers(identifier) != 1 && elapsed.elapsed() < 2000) {
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return activeTimers(identifier) == 1;
    }

    // Empty outside the script, where SetUp skips the test anyway.
    const QString student = qEnvironmentVariable("TAVRIN_E2E_STUDENT");
    SystemdNotificationCenter center{QDBusConnection::sessionBus(), TAVRIN_CLI_PATH, berlin};
};

// Plans a lesson starting 22 seconds ahead, so that only its start-now notification (2 s ahead)
// and its finish notification are still due, and exits: the script then watches the first one
// arrive. This process speaks TAVRIN_E2E_LANGUAGE, if any, as the app speaks its LANGUAGE (which
// the test environment clears); the lesson has the meeting link TAVRIN_E2E_JOIN_URL, if any.
TEST_F(SystemdNotificationCenterLive, SchedulesThroughTheRealScheduler) {
    if (const QByteArray language = qgetenv("TAVRIN_E2E_LANGUAGE"); !language.isEmpty())
        qputenv("LANGUAGE", language);
    const AppTranslations translations(QLocale::system(), {TAVRIN_TRANSLATIONS_DIR});
    auto clock = std::make_shared<SystemDateProvider>();
    auto logger = std::make_shared<DebugLogService>(test::testHome() + QStringLiteral("/live"));
    auto picked = NotificationCenterFactory::create(logger, clock, berlin,
                                                    QDBusConnection::sessionBus(), TAVRIN_CLI_PATH);
    ASSERT_EQ(logger->latestLines().size(), 1);
    EXPECT_TRUE(
        logger->latestLines().first().endsWith("system notification center=systemd-user-timers"));

    SystemNotificationScheduler scheduler(picked, logger, clock, berlin);
    const Date start(std::ceil(clock->now().secondsSince1970()) + 22);
    const Lesson lesson{QUuid::createUuid(),
                        student,
                        TeachingPlatform::zoom,
                        start,
                        3600,
                        PlatformProfile::defaults().value(TeachingPlatform::zoom),
                        JoinLink::fromText(qEnvironmentVariable("TAVRIN_E2E_JOIN_URL"))};
    QCoro::waitFor(scheduler.scheduleBackupNotifications({lesson}));
    EXPECT_TRUE(
        logger->latestLines().last().endsWith("scheduled system backup notifications lessons=1"))
        << logger->latestLines().last().toStdString();

    const QString seconds = QString::number(static_cast<qint64>(start.secondsSince1970()));
    EXPECT_EQ(pendingIdentifiers(),
              (QStringList{"tavrin.backup.finish." + seconds + "." + student,
                           "tavrin.backup.start." + seconds + "." + student}));
}

// After the start-now timer fired, only the finish request is pending; then requests are
// added, replaced and removed.
TEST_F(SystemdNotificationCenterLive, ListsReplacesAndRemovesPendingRequests) {
    // Needs the previous Live test to have run and its start-now timer to have fired; otherwise
    // the list does not have exactly one entry.
    const QStringList left = pendingIdentifiers();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left.first().startsWith("tavrin.backup.finish."));
    EXPECT_TRUE(left.first().endsWith("." + student));

    // Far enough in the future that neither request can fire during the test.
    const NotificationRequest a = request("tavrin.backup.join.1.A", "a", {2099, 1, 1, 10, 0, 0});
    const NotificationRequest b =
        request("tavrin.backup.join.1." + student, "b", {2099, 1, 1, 11, 0, 0});
    add(a);
    add(b);
    // Replacing a pending request, also in quick succession, keeps one timer per identifier.
    for (int i = 0; i < 20; ++i)
        add(a);
    QStringList expected{left.first(), a.identifier, b.identifier};
    expected.sort();
    EXPECT_EQ(pendingIdentifiers(), expected);
    // The pending list is checked at once, but replaced timers may take a moment to stop, hence
    // the wait on the manager's own count.
    EXPECT_TRUE(settlesToOneTimer(a.identifier));
    EXPECT_TRUE(settlesToOneTimer(b.identifier));

    // Also removes the finish request left by the previous test, so that together with the next
    // removal no timer stays behind in the manager.
    QCoro::waitFor(center.removePendingNotificationRequests({left.first(), a.identifier}));
    EXPECT_EQ(pendingIdentifiers(), QStringList{b.identifier});
    QCoro::waitFor(center.removePendingNotificationRequests({b.identifier}));
    EXPECT_TRUE(pendingIdentifiers().isEmpty());
}
