/*
 * Checks the decisions about which display the app starts on: whether a Wayland session should go
 * through XWayland, what to report when no display can be used, and how the session is read from
 * the environment and the command line. The tables pass hand-made DisplaySession values, so they
 * do not depend on the desktop the tests run on. The last test sets real environment variables and
 * removes them again.
 */
#include "platform/display/DisplayPlatformChoice.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The banner must stay above the lesson window, which Wayland does not allow an ordinary
// window: in a Wayland session the app runs on XWayland unless told otherwise.
TEST(FloatingBannerDisplayPlatformTest, runsOnXWaylandOnlyInAWaylandSessionWithoutAChoice) {
    const QStringList plain{QStringLiteral("tavrin")};
    // The values in a session are, in order, the platform variable, the session type, the Wayland
    // display, the X11 display and the arguments. A Wayland display is enough even when the
    // session type is empty, but an X11 display must be present too, and a platform chosen by
    // variable or by argument turns the switch off.
    const struct {
        const char* name;
        DisplaySession session;
        bool expected;
    } cases[] = {
        {"waylandSession", {"", "wayland", "wayland-0", ":0", plain}, true},
        {"waylandDisplayOnly", {"", "", "wayland-0", ":1", plain}, true},
        {"x11Session", {"", "x11", "", ":0", plain}, false},
        {"noXWayland", {"", "wayland", "wayland-0", "", plain}, false},
        {"platformVariable", {"wayland", "wayland", "wayland-0", ":0", plain}, false},
        {"platformArgument",
         {"", "wayland", "wayland-0", ":0", {"tavrin", "-platform", "wayland"}},
         false},
        {"doubleDashPlatformArgument",
         {"", "wayland", "wayland-0", ":0", {"tavrin", "--platform", "wayland"}},
         false},
        {"noDisplayAtAll", {"", "tty", "", "", plain}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shouldRunOnXWayland(c.session), c.expected) << c.name;
}

// Without a display to start on, the app says why in its own words instead of aborting inside
// Qt. Only ":0" answers here.
TEST(FloatingBannerDisplayPlatformTest, saysWhyNoDisplayCanBeUsed) {
    const QStringList plain{QStringLiteral("tavrin")};
    // Passing the check in as a function lets the table cover both a live and a dead display
    // without an X server running.
    const auto answers = [](const QString& display) { return display == QLatin1String(":0"); };
    const struct {
        const char* name;
        DisplaySession session;
        const char* problem;
    } cases[] = {
        {"x11", {"", "x11", "", ":0", plain}, ""},
        {"waylandWithXWayland", {"", "wayland", "wayland-0", ":0", plain}, ""},
        {"chosenPlatform", {"offscreen", "tty", "", "", plain}, ""},
        {"platformArgument", {"", "tty", "", "", {"tavrin", "-platform", "vnc"}}, ""},
        {"argumentBeforeVariable",
         {"xcb", "tty", "", "", {"tavrin", "-platform", "offscreen"}},
         ""},
        {"nothing", {"", "tty", "", "", plain}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"noXServer", {"", "x11", "", ":987", plain}, "no X server answers on DISPLAY=:987"},
        {"chosenXcbWithoutServer",
         {"xcb", "x11", "", ":987", plain},
         "no X server answers on DISPLAY=:987"},
        {"chosenXcbWithoutDisplay",
         {"xcb", "tty", "", "", plain},
         "the xcb platform needs DISPLAY, which is not set"},
        {"waylandWithoutXWayland",
         {"", "wayland", "wayland-0", "", plain},
         "WAYLAND_DISPLAY is set but DISPLAY is not: Tavrin runs on XWayland, which is not "
         "running here"},
    };
    // An empty problem means the app can start. Choosing a platform skips the display check except
    // for xcb, which still needs a server that answers. An argument outranks the variable: xcb
    // without DISPLAY would be a problem, but -platform offscreen overrides it.
    for (const auto& c : cases)
        EXPECT_EQ(displayProblem(c.session, answers), QString::fromUtf8(c.problem)) << c.name;
    // This calls the real check instead of the lambda, so it expects that no X server runs as
    // display 987 on the test machine.
    EXPECT_FALSE(xServerAnswersAt(QStringLiteral(":987")));
}

TEST(FloatingBannerDisplayPlatformTest, readsTheEnvironmentAndTheCommandLine) {
    // The variables must be set before DisplaySession::current is called, since the session is
    // compared with these values.
    qputenv("XDG_SESSION_TYPE", "wayland");
    qputenv("WAYLAND_DISPLAY", "wayland-7");
    qputenv("DISPLAY", ":7");
    const char* argv[] = {"tavrin", "-platform", "offscreen"};
    const DisplaySession session = DisplaySession::current(3, argv);
    EXPECT_EQ(session.sessionType, QStringLiteral("wayland"));
    EXPECT_EQ(session.waylandDisplay, QStringLiteral("wayland-7"));
    EXPECT_EQ(session.x11Display, QStringLiteral(":7"));
    // This variable is compared with whatever the environment holds and is not set here, so the
    // platform chosen for the test run stays as it is.
    EXPECT_EQ(session.qpaPlatform, qEnvironmentVariable("QT_QPA_PLATFORM"));
    EXPECT_EQ(session.arguments.size(), 3);
    // The environment alone would call for XWayland, with both displays set; the -platform
    // argument is what makes the answer false.
    EXPECT_FALSE(runOnXWaylandInWaylandSession(3, argv));
    // The checks above are EXPECT and not ASSERT, so a failed one does not return early and the
    // variables are still removed for later tests in this process.
    qunsetenv("XDG_SESSION_TYPE");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("DISPLAY");
}

} // namespace
} // namespace tavrin
