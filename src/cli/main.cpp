// tavrin-cli: the command-line companion of the tray app, a thin front over the same library
// code. It reads the teacher's settings and calendars but never changes them. The commands that
// draw run in the tavrin-cli-draw helper, which this process replaces itself with: this binary
// links no GUI library, so the other commands start as a plain core process.
#include "CliApplicationSetup.h"
#include "CliCommandTable.h"
#include "Commands.h"
#include "model/AppIdentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

using namespace tavrin::cli;

const CliRunner runners[] = {
    {"lessons", runLessonsCommand},     {"action", runActionCommand}, {"plan", runPlanCommand},
    {"calendars", runCalendarsCommand}, {"notify", runNotifyCommand},
};

// Beside this binary (the build tree), then where the installation puts the helper.
QStringList helperCandidates() {
    const QDir here(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral("tavrin-cli-draw");
    return {here.filePath(name),
            QDir::cleanPath(here.filePath(QStringLiteral(TAVRIN_DRAW_HELPER_DIR "/") + name))};
}

// Replaces this process with the helper, on the same arguments and standard streams, so that
// the output and the exit status are the helper's own. Returns only when it cannot start.
int runDrawingHelper(char** argv) {
    QString tried;
    int error = ENOENT;
    for (const QString& candidate : helperCandidates()) {
        tried = candidate;
        execv(QFile::encodeName(candidate).constData(), argv);
        error = errno;
        if (error != ENOENT)
            break;
    }
    QTextStream(stderr) << "tavrin-cli: cannot start " << tried << ": " << std::strerror(error)
                        << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const QString command = commandName(argc, argv);
    const QStringList arguments = commandArguments(argc, argv);
    if (command == QLatin1String("--version")) {
        QTextStream(stdout) << "tavrin-cli " << tavrin::AppIdentity::version << '\n';
        return 0;
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        QTextStream(stdout) << cliUsage();
        return 0;
    }
    const CliCommand* found = findCliCommand(command);
    if (!found) {
        QTextStream err(stderr);
        if (command.isEmpty())
            err << "tavrin-cli: no command given\n";
        else
            err << "tavrin-cli: unknown command " << command << '\n';
        err << cliUsage();
        return 2;
    }
    if (asksForHelp(arguments) && !found->explainsItsOptions) {
        QTextStream(stdout) << cliCommandUsage(*found);
        return 0;
    }
    // Qt sees only the program name, so options such as --platform stay ours.
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    if (found->draws)
        return runDrawingHelper(argv);
    const auto settingsGuard = setUpCliApplication();
    return findCliRunner(runners, command)->run(arguments);
}
