#include "PrivateBus.h"
#include "TestEnvironment.h"

#include "model/SettableDateProvider.h"
#include "monitoring/JoinShortcut.h"
#include "platform/shortcuts/linux/PortalGlobalShortcut.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace tavrin;
using namespace std::chrono_literals;
using tavrin::test::PrivateBus;

namespace {

const QString portalName = QStringLiteral("org.freedesktop.portal.Desktop");

bool eventually(const std::function<bool()>& done) {
    // Longer than the 2000 ms and 500 ms deadlines given to the shortcut below, so its own timeout
    // is seen before this one.
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

bool pythonDBusInstalled() {
    // Both modules are imported in one go, so either one missing, or the interpreter itself,
    // counts as not installed.
    return QProcess::execute(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral("-c"), QStringLiteral("import dbus, gi")}) == 0;
}

// The stand-in portal (tests/data/portal/shortcuts_portal.py) on the bus at `address`.
class StandInPortal {
public:
    // The arguments choose how the portal behaves, such as refusing or staying silent; an empty
    // list leaves the script its defaults.
    StandInPortal(const QString& address, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        process_.setProcessEnvironment(environment);
        // A Python error then shows in the test's own error output instead of being lost with the
        // process.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(
            QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral(TAVRIN_TEST_DATA_DIR "/portal/shortcuts_portal.py")} +
                arguments);
    }
    StandInPortal(const StandInPortal&) = delete;
    StandInPortal& operator=(const StandInPortal&) = delete;
    ~StandInPortal() {
        process_.kill();
        process_.waitForFinished();
    }

    // Builds the message without sending it, so the caller decides on which connection it goes
    // out.
    static QDBusMessage control(const QString& member) {
        return QDBusMessage::createMethodCall(
            portalName, QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.tavrin.test.ShortcutsPortal"), member);
    }

    // Has the portal send Activated for the shortcut in every session. Asked on the
    // shortcut's own connection, which hears the signal before the answer.
    static void activate(const QDBusConnection& bus, const QString& id) {
        QDBusMessage message = control(QStringLiteral("Activate"));
        message << id;
        const QDBusMessage reply = bus.call(message);
        EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
        // The blocking call leaves the signal queued. Delivering it here lets callers check their
        // counters as soon as this returns.
        QCoreApplication::processEvents();
    }

    static QStringList calls(const QDBusConnection& bus) {
        const QDBusReply<QStringList> reply = bus.call(control(QStringLiteral("Calls")));
        // A failed call gives an empty list, which then differs from the expected calls.
        return reply.value();
    }

private:
    QProcess process_;
};

// What stands behind the portal (the X11 grab, or none): takes the keys or refuses them,
// and records what it was given.
class RecordingFallback final : public GlobalShortcutRegistering {
public:
    RecordingFallback(bool takes, QStringList& given)
        : takes_(takes)
        , given_(given) {}
    // Settles before it returns. With takes_ false, "Ctrl+Alt+J" gets the error while empty keys,
    // a release, still succeed. The press callback is dropped, so a press can only come from the
    // portal.
    void setShortcut(const QString& keys, std::function<void()>, Settled settled) override {
        given_ << keys;
        settled(keys.isEmpty() || takes_ ? Result()
                                         : Result(std::unexpected(QStringLiteral("no grab here"))));
    }

private:
    bool takes_;
    // The shortcut owns this object but the list stays with the test, which declares it before the
    // shortcut so that it lives longer.
    QStringList& given_;
};

struct PortalCase {
    const char* name;
    // An empty list is not the same as nullopt: it starts a portal with its default behaviour.
    std::optional<QStringList> portal; // nullopt: no portal on the bus
    bool fallbackTakes;
    // What the shortcut reports afterwards; empty when the portal or the fallback took the keys.
    QString problem;
    QStringList fallbackGiven; // without the releases (empty keys)
    // Not looked at when there is no portal, since the test returns before pressing.
    bool pressJoins;
};

class PortalGlobalShortcutTest : public ::testing::TestWithParam<PortalCase> {
protected:
    // The settings and the log take their paths from this folder, so it has to be declared before
    // them.
    QTemporaryDir folder{test::testHome() + QStringLiteral("/portal-XXXXXX")};
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(
        std::make_shared<QSettings>(folder.filePath("Tavrin.conf"), QSettings::IniFormat), nullptr);
    std::shared_ptr<DebugLogService> logger = std::make_shared<DebugLogService>(folder.path());
    std::shared_ptr<SettableDateProvider> clock =
        std::make_shared<SettableDateProvider>(test::at(2026, 3, 2, 9, 0));

    // Either outcome ends the wait, so rows that succeed and rows that fail can share the same
    // steps.
    bool settled() const {
        for (const QString& line : logger->latestLines())
            if (line.contains(QStringLiteral("join shortcut ready")) ||
                line.contains(QStringLiteral("join shortcut unavailable")))
                return true;
        return false;
    }
};

TEST_P(PortalGlobalShortcutTest, thePortalIsAskedFirstAndWhatItSaysIsTheShortcutsState) {
    const PortalCase& c = GetParam();
    if (!pythonDBusInstalled())
        TAVRIN_SKIP_FOR_MISSING_TOOL("python3-dbus is not installed");
    PrivateBus bus;
    QDBusConnection connection = bus.connect();
    // Held as an optional so that the process starts only for rows that want a portal, and ends
    // with the test on every return.
    std::optional<StandInPortal> portal;
    if (c.portal) {
        portal.emplace(bus.address(), *c.portal);
        // Before its name is registered the portal would look absent, and the keys would go to the
        // fallback as in the noPortal row.
        ASSERT_TRUE(eventually(
            [&] { return connection.interface()->isServiceRegistered(portalName).value(); }));
    }
    QStringList fallbackGiven;
    int joins = 0;
    // The settings file is new, so the shortcut starts with its default keys, the Ctrl+Alt+J that
    // the table expects the fallback to get.
    JoinShortcut shortcut(std::make_unique<PortalGlobalShortcut>(
                              connection,
                              std::make_unique<RecordingFallback>(c.fallbackTakes, fallbackGiven),
                              PortalGlobalShortcut::Deadlines{2000ms, 500ms}),
                          settings, logger, clock, [&joins] { ++joins; });
    ASSERT_TRUE(eventually([&] { return settled(); }));
    EXPECT_EQ(shortcut.problem(), c.problem);
    // Releases are recorded as empty strings. They are dropped because their number is not part of
    // what the table states.
    fallbackGiven.removeAll(QString());
    EXPECT_EQ(fallbackGiven, c.fallbackGiven);
    if (!c.portal)
        return;
    StandInPortal::activate(connection, QStringLiteral("join-next-lesson"));
    EXPECT_EQ(joins, c.pressJoins ? 1 : 0);
    // An identifier that is not the join shortcut's must leave the count as it was, 1 or 0.
    StandInPortal::activate(connection, QStringLiteral("another-shortcut"));
    EXPECT_EQ(joins, c.pressJoins ? 1 : 0);
}

// When both refuse, the reason shown is the portal's: "refused" reports the desktop, not "no grab
// here". In "notOffered" the portal is on the bus with version 0, and there the fallback's own
// reason is shown. A fallback that takes the keys clears the problem, as "refusedThenGrabbed"
// shows with the same response 2.
const PortalCase portalCases[] = {
    {"bound", QStringList{}, false, QString(), {}, true},
    {"refused",
     QStringList{"--bind-response", "2"},
     false,
     "the desktop refused them",
     {"Ctrl+Alt+J"},
     false},
    {"refusedThenGrabbed",
     QStringList{"--bind-response", "2"},
     true,
     QString(),
     {"Ctrl+Alt+J"},
     false},
    {"dialogClosed",
     QStringList{"--bind-response", "1"},
     false,
     "the desktop's dialog was closed without taking them",
     {"Ctrl+Alt+J"},
     false},
    {"silent",
     QStringList{"--silent-bind"},
     false,
     "the desktop did not answer in time",
     {"Ctrl+Alt+J"},
     false},
    {"notOffered", QStringList{"--version", "0"}, false, "no grab here", {"Ctrl+Alt+J"}, false},
    {"noPortal", std::nullopt, true, QString(), {"Ctrl+Alt+J"}, false},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Portals, PortalGlobalShortcutTest, ::testing::ValuesIn(portalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A changed shortcut is bound again in the same session, in the XDG form of its keys; no keys
// close the session.
TEST(PortalGlobalShortcut, aChangedShortcutIsBoundAgainAndNoneClosesTheSession) {
    if (!pythonDBusInstalled())
        TAVRIN_SKIP_FOR_MISSING_TOOL("python3-dbus is not installed");
    PrivateBus bus;
    QDBusConnection connection = bus.connect();
    StandInPortal portal(bus.address(), {});
    ASSERT_TRUE(eventually(
        [&] { return connection.interface()->isServiceRegistered(portalName).value(); }));
    QStringList fallbackGiven;
    // This fallback refuses any keys, so a success for a key combination can only have come from
    // the portal.
    PortalGlobalShortcut shortcut(connection,
                                  std::make_unique<RecordingFallback>(false, fallbackGiven));
    std::optional<GlobalShortcutRegistering::Result> answer;
    int presses = 0;
    const auto set = [&](const QString& keys) {
        // Without the reset, the answer to the previous call would end the wait at once.
        answer.reset();
        shortcut.setShortcut(
            keys, [&presses] { ++presses; },
            [&answer](const GlobalShortcutRegistering::Result& taken) { answer = taken; });
        // True needs an answer in time and a success in it: the first has_value() is the
        // optional's, the second the result's.
        return eventually([&] { return answer.has_value(); }) && answer->has_value();
    };
    EXPECT_TRUE(set(QStringLiteral("Ctrl+Alt+J")));
    EXPECT_TRUE(set(QStringLiteral("Ctrl+Shift+F5")));
    StandInPortal::activate(connection, QStringLiteral("join-next-lesson"));
    // One press after two bindings counts once, so the second binding replaced the first callback
    // instead of adding to it.
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(set(QString()));
    // One CreateSession before two BindShortcuts shows that the session is kept, and the empty
    // keys end it with Close.
    EXPECT_EQ(StandInPortal::calls(connection),
              (QStringList{
                  "CreateSession", "BindShortcuts join-next-lesson CTRL+ALT+j Join the next lesson",
                  "BindShortcuts join-next-lesson CTRL+SHIFT+F5 Join the next lesson", "Close"}));
    StandInPortal::activate(connection, QStringLiteral("join-next-lesson"));
    // The portal still accepts the request to activate, but with the session closed no press
    // arrives and the count stays at 1.
    EXPECT_EQ(presses, 1);
    fallbackGiven.removeAll(QString());
    // Once the releases are taken out nothing may be left, since the portal took both
    // combinations.
    EXPECT_TRUE(fallbackGiven.isEmpty());
}

TEST(PortalGlobalShortcut, theKeysAreWrittenInThePortalsTriggerForm) {
    // A row fills either the trigger or the refusal. Modifiers come out in a fixed order with Meta
    // as LOGO, so "Meta+Shift+7" gives "SHIFT+LOGO+7"; letters become lower case and function keys
    // upper case. Shift alone is not enough of a modifier, and two combinations in one string are
    // refused.
    const struct {
        const char* keys;
        const char* trigger;
        const char* refusal;
    } cases[] = {
        {"Ctrl+Alt+J", "CTRL+ALT+j", ""},
        {"Meta+Shift+7", "SHIFT+LOGO+7", ""},
        {"Alt+F12", "ALT+F12", ""},
        {"Ctrl+Space", "CTRL+space", ""},
        {"ctrl+alt+f5", "CTRL+ALT+F5", ""},
        {"Ctrl+F25", "", "use a letter, a digit, a function key or Space"},
        {"Ctrl+Hyper+J", "", "it is not one key combination"},
        {"Shift+K", "", "add Ctrl, Alt or the Super key"},
        {"Ctrl+Alt+Left", "", "use a letter, a digit, a function key or Space"},
        {"Ctrl+J, Ctrl+K", "", "it is not one key combination"},
    };
    for (const auto& c : cases) {
        const auto trigger = PortalGlobalShortcut::xdgTrigger(QString::fromUtf8(c.keys));
        // The missing side is compared as an empty string, so a row that succeeds where a refusal
        // is expected fails both checks.
        EXPECT_EQ(trigger.value_or(QString()), QString::fromUtf8(c.trigger)) << c.keys;
        EXPECT_EQ(trigger ? QString() : trigger.error(), QString::fromUtf8(c.refusal)) << c.keys;
    }
}

} // namespace
