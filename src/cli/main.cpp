// tavrin-cli: the command-line companion of the tray app, a thin front over the same library
// code. It reads the teacher's settings and calendars but never changes them.
#include "Commands.h"
#include "model/AppIdentity.h"
#include "platform/display/DisplayPlatformChoice.h"
#include "settings/SettingsFileGuard.h"

#include <QApplication>
#include <QTextStream>
#include <algorithm>
#include <memory>

namespace {

using Runner = int (*)(const QStringList&);

struct Command {
    const char* name;
    const char* synopsis; // the command's line of the usage text
    bool readsSources;
    Runner run;
    // The commands that draw need a widgets application; every other command runs on a plain
    // core application, which starts in a fraction of the time and memory (no platform plugin,
    // no fonts).
    bool draws = false;
    bool explainsItsOptions = false; // prints its own, longer --help
};

const Command commands[] = {
    {"lessons", "tavrin-cli lessons [SOURCES] [--date YYYY-MM-DD] [--explain] [--json]", true,
     tavrin::cli::runLessonsCommand},
    {"action", "tavrin-cli action  [SOURCES] --at ISO8601 [--json]", true,
     tavrin::cli::runActionCommand},
    {"plan", "tavrin-cli plan    [SOURCES] [--date YYYY-MM-DD] [--json]", true,
     tavrin::cli::runPlanCommand},
    {"notify", "tavrin-cli notify  --identifier ID --title TEXT --body TEXT [--category ID]", false,
     tavrin::cli::runNotifyCommand},
    {"banner",
     "tavrin-cli banner  --state STATE [--student NAME] [--platform P] [--png FILE]\n"
     "                     [--show SECONDS] (tavrin-cli banner --help for all options)",
     false, tavrin::cli::runBannerCommand, true, true},
    {"panel", "tavrin-cli panel   [SOURCES] [--at ISO8601] [--all] [--json | --png FILE]", true,
     tavrin::cli::runPanelCommand, true, true},
    {"window",
     "tavrin-cli window  settings|setup|help|about|debug [--png FILE] [--step N]\n"
     "                     [--topic ID] [--search TEXT] [--json] (tavrin-cli window --help)",
     false, tavrin::cli::runWindowCommand, true, true},
};

constexpr const char* sourcesLine =
    "SOURCES: [--calendar PATH|URL]... [--lessons FILE] [--no-manual]\n";

QString usage() {
    QString text = QStringLiteral("usage:\n");
    for (const Command& command : commands)
        text += QStringLiteral("  ") + QLatin1String(command.synopsis) + QLatin1Char('\n');
    return text + QLatin1String(sourcesLine) + QStringLiteral("See tavrin-cli(1) for more.\n");
}

QString commandUsage(const Command& command) {
    return QStringLiteral("usage: ") + QLatin1String(command.synopsis) + QLatin1Char('\n') +
           (command.readsSources ? QLatin1String(sourcesLine) : QLatin1String()) +
           QStringLiteral("See tavrin-cli(1) for more.\n");
}

const Command* findCommand(const QString& name) {
    for (const Command& command : commands) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

bool asksForHelp(const QStringList& arguments) {
    return arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"));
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
        QTextStream(stdout) << usage();
        return 0;
    }
    const Command* found = findCommand(command);
    if (!found) {
        QTextStream(stderr) << usage();
        return 2;
    }
    if (asksForHelp(arguments) && !found->explainsItsOptions) {
        QTextStream(stdout) << commandUsage(*found);
        return 0;
    }
    // Qt sees only the program name, so options such as --platform stay ours.
    int qtArgc = 1;
    std::unique_ptr<QCoreApplication> app;
    if (found->draws) {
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
    const tavrin::SettingsFileGuard settingsGuard;
    if (!settingsGuard.reason().isEmpty())
        QTextStream(stderr) << "tavrin-cli: " << settingsGuard.reason() << '\n';

    return found->run(arguments);
}
