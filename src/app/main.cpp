// The tray application `tavrin`: the bell in the tray, its panel, the banners, the alert sound
// and the backup notifications, with the debug log as its trail.
#include "app/QuenlowApp.h"
#include "model/AppIdentity.h"
#include "platform/display/DisplayPlatformChoice.h"

#include <QApplication>
#include <QTextStream>
#include <cstring>

namespace {

constexpr const char* help =
    "usage: tavrin [--help | --version]\n"
    "Starts Tavrin in the system tray (or, without a tray, as a small window titled Tavrin).\n"
    "Started again, it shows the running Tavrin's panel. Qt's options (-platform ...) apply.\n"
    "See tavrin(1) and tavrin-cli(1).\n";

// --help and --version answer before anything needs a display.
bool asks(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (asks(argc, argv, "--help") || asks(argc, argv, "-h")) {
        QTextStream(stdout) << help;
        return 0;
    }
    if (asks(argc, argv, "--version")) {
        QTextStream(stdout) << "tavrin " << tavrin::AppIdentity::version << '\n';
        return 0;
    }
    if (!tavrin::hasGraphicalSession(tavrin::DisplaySession::current(argc, argv))) {
        QTextStream(stderr) << "Tavrin shows its reminders on screen and needs a graphical "
                               "session: neither DISPLAY nor WAYLAND_DISPLAY is set.\n";
        return 1;
    }
    tavrin::runOnXWaylandInWaylandSession(argc, argv);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setApplicationVersion(tavrin::AppIdentity::version);
    // Desktops and notification servers find the app's name and icon through its desktop entry.
    QGuiApplication::setDesktopFileName(tavrin::AppIdentity::applicationId);

    tavrin::QuenlowApp app(application, tavrin::AppEnvironment::live());
    QTextStream(stdout) << "Tavrin " << tavrin::AppIdentity::version << ": debug log at "
                        << app.driver().debugLogger()->logPath() << Qt::endl;
    return QApplication::exec();
}
