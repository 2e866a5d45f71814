// The tray application `tavrin`: the bell in the tray, its panel, the banners, the alert sound
// and the backup notifications, with the debug log as its trail. A second start shows the
// running instance's panel and exits.
#include "app/LiveEnvironment.h"
#include "app/SingleInstance.h"
#include "app/TavrinApplication.h"
#include "model/AppIdentity.h"
#include "platform/display/DisplayPlatformChoice.h"
#include "platform/translations/AppTranslations.h"
#include "platform/tray/TrayHost.h"

#include "settings/SettingsFileGuard.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QTextStream>

namespace {

constexpr const char* help =
    "usage: tavrin [--help | --version]\n"
    "Starts Tavrin in the system tray (or, without a tray, as a small window titled Tavrin).\n"
    "Started again, it shows the running Tavrin's panel. Qt's options (-platform ...) apply.\n"
    "See tavrin(1) and tavrin-cli(1).\n";

} // namespace

int main(int argc, char** argv) {
    const tavrin::DisplaySession session = tavrin::DisplaySession::current(argc, argv);
    // --help and --version answer before anything needs a display, so they are read before the
    // QApplication exists, which later takes Qt's own options (-platform NAME, -platformtheme
    // NAME ...) out of argv. Those are unknown to this parser: its verdict on them is left
    // aside, and single-dash words stay whole, so that -platformtheme is not read as -p ... -h.
    QCommandLineParser options;
    options.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    options.addOptions({helpOption, versionOption});
    options.parse(session.arguments);
    if (options.isSet(helpOption)) {
        QTextStream(stdout) << help;
        return 0;
    }
    if (options.isSet(versionOption)) {
        QTextStream(stdout) << "tavrin " << tavrin::AppIdentity::version << '\n';
        return 0;
    }
    if (const QString problem = tavrin::displayProblem(session); !problem.isEmpty()) {
        QTextStream(stderr) << "Tavrin shows its reminders on screen and needs a graphical "
                               "session: "
                            << problem << ".\n";
        return 1;
    }
    tavrin::runOnXWaylandInWaylandSession(argc, argv);
    QApplication application(argc, argv);
    // Qt has taken its own options out of the arguments: whatever is left is ours or a mistake.
    if (!options.parse(QApplication::arguments()) || !options.positionalArguments().isEmpty()) {
        const QString problem =
            options.positionalArguments().isEmpty()
                ? options.errorText()
                : QStringLiteral("unexpected argument ") + options.positionalArguments().front();
        QTextStream(stderr) << "tavrin: " << problem << '\n' << help;
        return 2;
    }
    QApplication::setOrganizationName(tavrin::AppIdentity::name);
    QApplication::setApplicationName(tavrin::AppIdentity::name);
    QApplication::setApplicationVersion(tavrin::AppIdentity::version);
    // Desktops and notification servers find the app's name and icon through its desktop entry.
    QGuiApplication::setDesktopFileName(tavrin::AppIdentity::applicationId);
    const tavrin::AppTranslations translations(
        QLocale::system(),
        tavrin::AppTranslations::foldersForExecutableIn(QApplication::applicationDirPath()));
    const tavrin::SettingsFileGuard settingsGuard;
    if (!settingsGuard.reason().isEmpty())
        QTextStream(stderr) << "Tavrin: " << settingsGuard.reason() << '\n';

    tavrin::SingleInstance instance;
    const tavrin::SingleInstance::Claim claim = instance.claim();
    if (claim == tavrin::SingleInstance::Claim::secondary) {
        const QString error = tavrin::SingleInstance::activateRunningInstance();
        if (!error.isEmpty()) {
            QTextStream(stderr) << "Tavrin is already running but did not answer: " << error
                                << '\n';
            return 1;
        }
        QTextStream(stdout) << "Tavrin is already running: its panel is shown.\n";
        return 0;
    }

    // Asks the session bus now, so that its answer is known once launching has finished.
    tavrin::TrayHost trayHost(QDBusConnection::sessionBus());
    tavrin::TavrinApplication app(application, tavrin::liveEnvironment(),
                                  [&trayHost] { return trayHost.running(); });
    trayHost.setOnStatusNotifierHostAppeared([&app] { app.trayOrWindow().checkTray(); });
    instance.setOnActivate([&app] { app.showPanel(); });
    QTextStream(stdout) << "Tavrin " << tavrin::AppIdentity::version << ": debug log at "
                        << app.driver().debugLogger()->logPath() << Qt::endl;
    if (claim == tavrin::SingleInstance::Claim::withoutBus)
        QTextStream(stdout) << "No session bus: a second start cannot reach this one.\n";
    return QApplication::exec();
}
