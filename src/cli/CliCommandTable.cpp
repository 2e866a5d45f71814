/*
 * Holds the one table of commands from which lookup, the full usage text and each command's short
 * help are made, so that they agree. A caller splits argv with commandName and commandArguments,
 * finds the command in the table, and looks the same name up among the runners of its own
 * executable. A name can thus be a known command and still have no runner there.
 */
#include "CliCommandTable.h"

namespace tavrin::cli {

namespace {

// The rows print in this order. A line break inside a synopsis brings its own indent, because
// cliUsage puts its two spaces before the first line only.
const CliCommand commands[] = {
    {"lessons", "tavrin-cli lessons [SOURCES] [--date YYYY-MM-DD] [--explain] [--json]", true},
    {"action", "tavrin-cli action  [SOURCES] --at ISO8601 [--json]", true},
    {"plan", "tavrin-cli plan    [SOURCES] [--date YYYY-MM-DD] [--json]", true},
    {"calendars", "tavrin-cli calendars [SOURCES] [--date YYYY-MM-DD] [--json]", true},
    {"notify", "tavrin-cli notify  --identifier ID --title TEXT --body TEXT [--category ID]",
     false},
    {"banner",
     "tavrin-cli banner  --state STATE [--student NAME] [--platform P] [--png FILE]\n"
     "                     [--show SECONDS] (tavrin-cli banner --help for all options)",
     false, true, true},
    {"panel",
     "tavrin-cli panel   [SOURCES] [--at ISO8601] [--all] [--dark]\n"
     "                     [--json | --png FILE | --tray-png FILE]",
     true, true, true},
    {"window",
     "tavrin-cli window  settings|setup|help|about|debug [--png FILE] [--step N]\n"
     "                     [--topic ID] [--search TEXT] [--json] (tavrin-cli window --help)",
     false, true, true},
};

constexpr const char* sourcesLine =
    "SOURCES: [--calendar PATH|URL]... [--lessons FILE] [--no-manual]\n"
    "  a calendar is an .ics file or folder, an https:// or webcal:// address, or a CalDAV\n"
    "  calendar or account caldavs://[user@]host[:port]/path/ (caldav:// for this computer)\n";

} // namespace

// The match is exact and case-sensitive. The pointer leads into the static table, so it stays
// valid for the whole run and is not to be deleted.
const CliCommand* findCliCommand(const QString& name) {
    for (const CliCommand& command : commands) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

// The pointer leads into the caller's array and is good only as long as that array lives.
const CliRunner* findCliRunner(std::span<const CliRunner> runners, const QString& name) {
    for (const CliRunner& runner : runners) {
        if (name == QLatin1String(runner.name))
            return &runner;
    }
    return nullptr;
}

QString cliUsage() {
    QString text = QStringLiteral("usage:\n");
    for (const CliCommand& command : commands)
        text += QStringLiteral("  ") + QLatin1String(command.synopsis) + QLatin1Char('\n');
    return text + QLatin1String(sourcesLine) + QStringLiteral("See tavrin-cli(1) for more.\n");
}

QString cliCommandUsage(const CliCommand& command) {
    // The explanation of SOURCES is added only where the synopsis uses that word, which
    // readsSources must therefore reflect.
    return QStringLiteral("usage: ") + QLatin1String(command.synopsis) + QLatin1Char('\n') +
           (command.readsSources ? QLatin1String(sourcesLine) : QLatin1String()) +
           QStringLiteral("See tavrin-cli(1) for more.\n");
}

bool asksForHelp(const QStringList& arguments) {
    return arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"));
}

QString commandName(int argc, char** argv) {
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
}

// Starts at 2, past the program and the command: "tavrin-cli lessons --json" gives just "--json",
// and a call without a command gives an empty list.
QStringList commandArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace tavrin::cli
