/*
 * Decides from the environment and command line whether the process should use Qt's xcb platform,
 * and explains in advance why a screen would be out of reach. Both decisions start from
 * chosenPlatform, where a command line choice outranks the environment variable. A chosen platform
 * switches off the XWayland override, and one other than xcb also skips the display checks. The
 * only lasting effect is the environment variable set by runOnXWaylandInWaylandSession.
 */
#include "platform/display/DisplayPlatformChoice.h"

#include <QtGlobal>
#include <algorithm>
#include <xcb/xcb.h>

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

// "-platform NAME" / "--platform NAME" on the command line, which Qt reads before
// QT_QPA_PLATFORM; empty without one.
QString platformArgument(const DisplaySession& session) {
    const auto option = std::find_if(session.arguments.begin(), session.arguments.end(),
                                     [](const QString& argument) {
                                         return argument == QLatin1String("-platform") ||
                                                argument == QLatin1String("--platform");
                                     });
    if (option == session.arguments.end())
        return {};
    const auto name = std::next(option);
    // An option without a name yields a placeholder that is not empty, so it still counts as a
    // choice: no override happens, displayProblem stays silent, and Qt handles the incomplete
    // option.
    return name == session.arguments.end() ? QStringLiteral("?") : *name;
}

// The platform the user chose (its name without plugin options), or empty.
QString chosenPlatform(const DisplaySession& session) {
    const QString argument = platformArgument(session);
    const QString chosen = argument.isEmpty() ? session.qpaPlatform : argument;
    // Cuts at the first colon, so "xcb:option" compares equal to "xcb". Without a colon the whole
    // text is kept.
    return chosen.section(QLatin1Char(':'), 0, 0);
}

bool platformChosen(const DisplaySession& session) {
    return !chosenPlatform(session).isEmpty();
}

} // namespace

bool xServerAnswersAt(const QString& display) {
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    // xcb_connect returns a connection object even when it fails, so the error must be asked for,
    // and the object released in either case.
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

QString displayProblem(const DisplaySession& session,
                       const std::function<bool(const QString&)>& xServerAnswers) {
    const QString platform = chosenPlatform(session);
    if (!platform.isEmpty() && platform != QLatin1String("xcb"))
        return {};
    if (session.x11Display.isEmpty()) {
        // Here the platform is either empty or xcb. An explicit xcb gets its own message, because
        // the Wayland display is of no use to it.
        if (!platform.isEmpty())
            return QStringLiteral("the xcb platform needs DISPLAY, which is not set");
        if (session.waylandDisplay.isEmpty())
            return QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return QStringLiteral("WAYLAND_DISPLAY is set but DISPLAY is not: Tavrin runs on "
                              "XWayland, which is not running here");
    }
    if (!xServerAnswers(session.x11Display))
        return QStringLiteral("no X server answers on DISPLAY=%1").arg(session.x11Display);
    return {};
}

bool shouldRunOnXWayland(const DisplaySession& session) {
    if (platformChosen(session))
        return false;
    // Either sign is enough, so a session that sets only one of the two variables is still
    // recognised.
    const bool wayland =
        session.sessionType == QLatin1String("wayland") || !session.waylandDisplay.isEmpty();
    // Without an X display there is no XWayland to run on.
    return wayland && !session.x11Display.isEmpty();
}

bool runOnXWaylandInWaylandSession(int argc, const char* const* argv) {
    if (!shouldRunOnXWayland(DisplaySession::current(argc, argv)))
        return false;
    // Qt reads the variable when the application object is constructed. Child processes inherit it
    // too, and a second call returns false because xcb now counts as chosen.
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

} // namespace tavrin
