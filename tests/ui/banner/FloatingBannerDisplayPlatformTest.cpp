/*
 * Checks two decisions taken from a DisplaySession, whether to run on XWayland and whether there
 * is anything to display on, and how that session is read from the process. The decision tests
 * pass hand-built sessions and leave the environment alone; the reading test sets real variables
 * and removes them at its end.
 */
#include "platform/display/DisplayPlatformChoice.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The banner must stay above the lesson window, which Wayland does not allow an ordinary
// window: in a Wayland session the app runs on XWayland unless told otherwise.
TEST(FloatingBannerDisplayPlatformTest, runsOnXWaylandOnlyInAWaylandSessionWithoutAChoice) {
    const QStringList plain{QStringLiteral("tavrin")};
    // Each session lists the chosen Qt platform, session type, Wayland display, X11 display and
    // arguments. XWayland needs a sign of Wayland, an X11 display to connect to and no platform
    // chosen; a Wayland display counts even when the session type is empty.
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

// Without any display the app says so instead of aborting inside Qt.
TEST(FloatingBannerDisplayPlatformTest, aGraphicalSessionNeedsADisplayOrAChosenPlatform) {
    const QStringList plain{QStringLiteral("tavrin")};
    // One of the three is enough: an X11 display, a Wayland display or a chosen platform.
    const struct {
        const char* name;
        DisplaySession session;
        bool expected;
    } cases[] = {
        {"x11", {"", "x11", "", ":0", plain}, true},
        {"wayland", {"", "wayland", "wayland-0", "", plain}, true},
        {"chosenPlatform", {"offscreen", "tty", "", "", plain}, true},
        {"platformArgument", {"", "tty", "", "", {"tavrin", "-platform", "vnc"}}, true},
        {"nothing", {"", "tty", "", "", plain}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hasGraphicalSession(c.session), c.expected) << c.name;
}

TEST(FloatingBannerDisplayPlatformTest, readsTheEnvironmentAndTheCommandLine) {
    qputenv("XDG_SESSION_TYPE", "wayland");
    qputenv("WAYLAND_DISPLAY", "wayland-7");
    qputenv("DISPLAY", ":7");
    const char* argv[] = {"tavrin", "-platform", "offscreen"};
    const DisplaySession session = DisplaySession::current(3, argv);
    EXPECT_EQ(session.sessionType, QStringLiteral("wayland"));
    EXPECT_EQ(session.waylandDisplay, QStringLiteral("wayland-7"));
    EXPECT_EQ(session.x11Display, QStringLiteral(":7"));
    // The test main sets this variable before the tests run and keeps a value given from outside,
    // so the comparison reads it live.
    EXPECT_EQ(session.qpaPlatform, qEnvironmentVariable("QT_QPA_PLATFORM"));
    EXPECT_EQ(session.arguments.size(), 3);
    // Both displays are set, so the platform argument alone makes this false.
    EXPECT_FALSE(runOnXWaylandInWaylandSession(3, argv));
    // Tests that run later in this process must not find the invented displays.
    qunsetenv("XDG_SESSION_TYPE");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("DISPLAY");
}

} // namespace
} // namespace tavrin
