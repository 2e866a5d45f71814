// tavrin-cli-draw: runs the tavrin-cli commands that draw (banner, panel, window) on a widgets
// application. tavrin-cli starts it in its own place, with the same arguments; it is not meant
// to be called by hand.
#include "CliApplicationSetup.h"
#include "CliCommandTable.h"
#include "Commands.h"
#include "platform/display/DisplayPlatformChoice.h"
#include "platform/translations/AppTranslations.h"
#include "ui/common/PseudoLongTranslator.h"

#include <QApplication>
#include <QTextStream>
#include <algorithm>

namespace {

using namespace tavrin::cli;

const CliRunner runners[] = {
    {"banner", runBannerCommand},
    {"panel", runPanelCommand},
    {"window", runWindowCommand},
};

// Only showing a banner on screen needs the real display; everything else, including
// rendering a banner to PNG, runs on the offscreen platform.
bool needsDisplay(const QString& command, const QStringList& arguments) {
    return command == QLatin1String("banner") &&
           std::any_of(arguments.begin(), arguments.end(), [](const QString& argument) {
               return argument == QLatin1String("--show") ||
                      argument.startsWith(QLatin1String("--show="));
           });
}

} // namespace

int main(int argc, char** argv) {
    const QString command = commandName(argc, argv);
    const QStringList arguments = commandArguments(argc, argv);
    const CliRunner* runner = findCliRunner(runners, command);
    if (!runner) {
        QTextStream(stderr) << cliUsage();
        return 2;
    }
    if (needsDisplay(command, arguments)) {
        // Our own options are not Qt's: Qt sees the program name only.
        if (const QString problem =
                tavrin::displayProblem(tavrin::DisplaySession::current(1, argv));
            !problem.isEmpty()) {
            QTextStream(stderr) << "tavrin-cli " << command
                                << ": cannot show it on screen: " << problem << '\n';
            return 1;
        }
        tavrin::runOnXWaylandInWaylandSession(1, argv);
    } else
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program name, so options such as --platform stay ours.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // What is drawn (and the display texts of the JSON) speaks the language the app would.
    const tavrin::AppTranslations translations(
        QLocale::system(),
        tavrin::AppTranslations::foldersForExecutableIn(QApplication::applicationDirPath()));
    const auto settingsGuard = setUpCliApplication();
    // A developer's switch: TAVRIN_PSEUDO_LOCALE=long draws every text about 40 % longer, to see
    // what a longer language would not fit.
    tavrin::PseudoLongTranslator pseudoLong;
    if (qEnvironmentVariable("TAVRIN_PSEUDO_LOCALE") == QLatin1String("long"))
        QCoreApplication::installTranslator(&pseudoLong);
    return runner->run(arguments);
}
