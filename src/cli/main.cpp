// tavrin-cli: the command-line companion of the tray app, a thin front over the same library
// code. It reads the teacher's settings and calendars but never changes them.
#include "Commands.h"

#include <QApplication>
#include <QTextStream>

namespace {

constexpr const char* usage =
    "usage:\n"
    "  tavrin-cli lessons [SOURCES] [--date YYYY-MM-DD] [--explain] [--json]\n"
    "  tavrin-cli action  [SOURCES] --at ISO8601 [--json]\n"
    "  tavrin-cli plan    [SOURCES] [--date YYYY-MM-DD] [--json]\n"
    "  tavrin-cli notify  --identifier ID --title TEXT --body TEXT [--category ID]\n"
    "  tavrin-cli banner  --state STATE [--student NAME] [--platform P] [--png FILE]\n"
    "SOURCES: [--calendar PATH|URL]... [--lessons FILE] [--no-manual]\n";

bool needsGui(const QString& command) {
    return command == QLatin1String("banner");
}

} // namespace

int main(int argc, char** argv) {
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // The banner renders widgets offscreen; every other command runs without a display.
    if (needsGui(command) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!needsGui(command))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QApplication::setApplicationName(QStringLiteral("Tavrin"));

    QStringList arguments = QApplication::arguments().mid(2);
    using Runner = int (*)(const QStringList&);
    const QList<std::pair<QString, Runner>> commands{
        {QStringLiteral("lessons"), tavrin::cli::runLessonsCommand},
        {QStringLiteral("action"), tavrin::cli::runActionCommand},
        {QStringLiteral("plan"), tavrin::cli::runPlanCommand},
        {QStringLiteral("notify"), tavrin::cli::runNotifyCommand},
        {QStringLiteral("banner"), tavrin::cli::runBannerCommand},
    };
    for (const auto& [name, run] : commands) {
        if (name == command)
            return run(arguments);
    }
    QTextStream(stderr) << usage;
    return 2;
}
