// tavrin-cli: the command-line companion of the tray app, a thin front over the same library
// code. It reads the teacher's settings and calendars but never changes them.
#include "Commands.h"
#include "model/AppIdentity.h"
#include "platform/display/DisplayPlatformChoice.h"

#include <QApplication>
#include <QTextStream>
#include <algorithm>
#include <memory>

namespace {

constexpr const char* usage =
    "usage:\n"
    "  tavrin-cli lessons [SOURCES] [--date YYYY-MM-DD] [--explain] [--json]\n"
    "  tavrin-cli action  [SOURCES] --at ISO8601 [--json]\n"
    "  tavrin-cli plan    [SOURCES] [--date YYYY-MM-DD] [--json]\n"
    "  tavrin-cli notify  --identifier ID --title TEXT --body TEXT [--category ID]\n"
    "  tavrin-cli banner  --state STATE [--student NAME] [--platform P] [--png FILE]\n"
    "                     [--show SECONDS] (tavrin-cli banner --help for all options)\n"
    "  tavrin-cli panel   [SOURCES] [--at ISO8601] [--all] [--json | --png FILE]\n"
    "SOURCES: [--calendar PATH|URL]... [--lessons FILE] [--no-manual]\n";

// The commands that draw something need a widgets application; every other command runs on
// a plain core application, which starts in a fraction of the time and memory (no platform
// plugin, no fonts).
bool needsWidgets(const QString& command) {
    static const QStringList drawing{QStringLiteral("banner"), QStringLiteral("panel"),
                                     QStringLiteral("window")};
    return drawing.contains(command);
}

// Only showing a banner on screen needs the real display; everything else, including
// rendering a banner to PNG, runs on the offscreen platform.
bool needsDisplay(const QString& command, const QStringList& arguments) {
    return command == QLatin1String("banner") &&
           std::any_of(arguments.begin(), arguments.end(), [](const QString& argument) {
               return argument == QLatin1String("--show") ||
                      argument.startsWith(QLatin1String("--show="));
           });
}

QStringList commandArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char** argv) {
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QStringList arguments = commandArguments(argc, argv);
    if (command == QLatin1String("--version")) {
        QTextStream(stdout) << "tavrin-cli " << tavrin::AppIdentity::version << '\n';
        return 0;
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        QTextStream(stdout) << usage;
        return 0;
    }
    // Qt sees only the program name, so options such as --platform stay ours.
    int qtArgc = 1;
    std::unique_ptr<QCoreApplication> app;
    if (needsWidgets(command)) {
        if (needsDisplay(command, arguments))
            tavrin::runOnXWaylandInWaylandSession(1, argv); // our own options are not Qt's
        else
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(qtArgc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(qtArgc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));

    using Runner = int (*)(const QStringList&);
    const QList<std::pair<QString, Runner>> commands{
        {QStringLiteral("lessons"), tavrin::cli::runLessonsCommand},
        {QStringLiteral("action"), tavrin::cli::runActionCommand},
        {QStringLiteral("plan"), tavrin::cli::runPlanCommand},
        {QStringLiteral("notify"), tavrin::cli::runNotifyCommand},
        {QStringLiteral("banner"), tavrin::cli::runBannerCommand},
        {QStringLiteral("panel"), tavrin::cli::runPanelCommand},
    };
    for (const auto& [name, run] : commands) {
        if (name == command)
            return run(arguments);
    }
    QTextStream(stderr) << usage;
    return 2;
}
