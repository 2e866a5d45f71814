/*
 * Loads the lessons of the day that holds --at and asks the engine for the action; the exit code
 * is 2 for unusable arguments, 1 for a failed load and 0 for an answer.
 */
#include "CliJson.h"
#include "CliSources.h"
#include "CliText.h"
#include "Commands.h"
#include "model/LessonWorkflowEngine.h"
#include "model/SettableDateProvider.h"

#include <QTextStream>

namespace tavrin::cli {

int runActionCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    SourceOptions::addTo(parser);
    parser.addOption({QStringLiteral("at"), QStringLiteral("The instant to decide for."),
                      QStringLiteral("ISO8601")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON.")});
    if (!parseArguments(parser, arguments))
        return 2;
    const QTimeZone zone = processZone();
    // Without --at the value is empty and parses to nothing, so it ends in the same message as
    // malformed text.
    const auto at = instantFromIso8601(parser.value(QStringLiteral("at")), zone);
    if (!at) {
        QTextStream(stderr) << "tavrin-cli: action needs --at with an ISO 8601 date and time\n";
        return 2;
    }
    // Loading and engine share this one fixed clock, so both judge by --at and not by the moment
    // the command runs.
    const auto clock = std::make_shared<SettableDateProvider>(*at);
    const auto today = loadTodaysLessons(SourceOptions::from(parser), clock, zone,
                                         DebugLogService::inMemoryOnly());
    if (!today)
        return 1;
    const TeachingAction action = LessonWorkflowEngine(clock).action(today->lessons);
    QTextStream out(stdout);
    if (parser.isSet(QStringLiteral("json")))
        out << jsonText(actionJson(action));
    else
        out << actionText(action, zone);
    return 0;
}

} // namespace tavrin::cli
