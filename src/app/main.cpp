// The tray application `tavrin`: the bell in the tray, its panel, the banners, the alert sound
// and the backup notifications, with the debug log as its trail.
#include "app/QuenlowApp.h"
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
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QApplication::setApplicationName(QStringLiteral("Tavrin"));

    tavrin::QuenlowApp app(application, tavrin::AppEnvironment::live());
    QTextStream(stdout) << "Tavrin " << TAVRIN_VERSION << ": debug log at "
                        << app.driver().debugLogger()->logPath() << Qt::endl;
    return QApplication::exec();
}
