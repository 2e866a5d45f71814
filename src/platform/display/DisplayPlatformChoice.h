#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tavrin {

// What decides the display platform of a process: its environment and command line.
struct DisplaySession {
    QString qpaPlatform;    // QT_QPA_PLATFORM
    QString sessionType;    // XDG_SESSION_TYPE
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString x11Display;     // DISPLAY
    QStringList arguments;

    static DisplaySession current(int argc, const char* const* argv);
};

// Wayland gives ordinary windows no way to stay above others, which would hide the banner
// behind the lesson window. In a Wayland session with XWayland, the app therefore runs on the
// xcb platform, unless the user chose a platform (QT_QPA_PLATFORM or -platform).
bool shouldRunOnXWayland(const DisplaySession& session);

// Whether an X server answers at this display name (":0").
bool xServerAnswersAt(const QString& display);

// Why no Qt application can start on a screen here, in words for the user; empty when one can.
// Checked before the application exists, since Qt aborts when its platform cannot start. A
// platform the user chose other than xcb is Qt's to report on.
QString
displayProblem(const DisplaySession& session,
               const std::function<bool(const QString&)>& xServerAnswers = xServerAnswersAt);

// Call before constructing the QApplication: sets QT_QPA_PLATFORM=xcb when
// shouldRunOnXWayland says so. Returns whether it did.
bool runOnXWaylandInWaylandSession(int argc, const char* const* argv);

} // namespace tavrin
