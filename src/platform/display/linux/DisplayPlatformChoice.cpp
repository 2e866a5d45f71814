/*
 * Gathers the environment and command line into a DisplaySession, from which the other functions
 * decide without reading the process again. A platform the user chose settles both questions: it
 * counts as a graphical session and rules out the switch to xcb.
 */
#include "platform/display/DisplayPlatformChoice.h"

#include <QtGlobal>
#include <algorithm>

namespace tavrin {

DisplaySession DisplaySession::current(int argc, const char* const* argv) {
    DisplaySession session{qEnvironmentVariable("QT_QPA_PLATFORM"),
                           qEnvironmentVariable("XDG_SESSION_TYPE"),
                           qEnvironmentVariable("WAYLAND_DISPLAY"),
                           qEnvironmentVariable("DISPLAY"),
                           {}};
    for (int i = 0; i < argc; ++i)
        session.arguments << QString::fromLocal8Bit(argv[i]);
    return session;
}

namespace {

// QT_QPA_PLATFORM, or "-platform NAME" / "--platform NAME" on the command line, which Qt reads.
bool platformChosen(const DisplaySession& session) {
    if (!session.qpaPlatform.isEmpty())
        return true;
    return std::any_of(session.arguments.begin(), session.arguments.end(),
                       [](const QString& argument) {
                           // Only the option itself is looked for; whether a name follows it is
                           // left to Qt.
                           return argument == QLatin1String("-platform") ||
                                  argument == QLatin1String("--platform");
                       });
}

} // namespace

bool hasGraphicalSession(const DisplaySession& session) {
    return platformChosen(session) || !session.waylandDisplay.isEmpty() ||
           !session.x11Display.isEmpty();
}

bool shouldRunOnXWayland(const DisplaySession& session) {
    if (platformChosen(session))
        return false;
    // Either sign is enough, so a session that sets only WAYLAND_DISPLAY still counts as Wayland.
    const bool wayland =
        session.sessionType == QLatin1String("wayland") || !session.waylandDisplay.isEmpty();
    // Without an X display there is no XWayland to run on.
    return wayland && !session.x11Display.isEmpty();
}

bool runOnXWaylandInWaylandSession(int argc, const char* const* argv) {
    if (!shouldRunOnXWayland(DisplaySession::current(argc, argv)))
        return false;
    // Qt reads the variable while the application object is constructed, so setting it later would
    // have no effect. Processes started from this one inherit it too.
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

} // namespace tavrin
