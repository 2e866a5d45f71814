// The tray application. Until the tray and its windows exist, it monitors without a tray icon:
// banners, the alert sound and the backup notifications, with the debug log as its trail.
#include "monitoring/AppEnvironment.h"
#include "monitoring/MenuBarViewModel.h"
#include "platform/display/DisplayPlatformChoice.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    if (!tavrin::hasGraphicalSession(tavrin::DisplaySession::current(argc, argv))) {
        QTextStream(stderr) << "Tavrin shows its reminders on screen and needs a graphical "
                               "session: neither DISPLAY nor WAYLAND_DISPLAY is set.\n";
        return 1;
    }
    tavrin::runOnXWaylandInWaylandSession(argc, argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    // Banners come and go; the application ends only when it is told to.
    QApplication::setQuitOnLastWindowClosed(false);

    tavrin::MenuBarViewModel driver(tavrin::AppEnvironment::live());
    QTextStream(stdout) << "Tavrin " << TAVRIN_VERSION << ": debug log at "
                        << driver.debugLogger()->logPath() << Qt::endl;
    // Runs on by itself: the first load, then the once-a-second tick.
    QCoro::Task<void> monitoring = driver.start();
    return QApplication::exec();
}
