#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace tavrin::cli {

// One command of tavrin-cli, as both executables know it. Each executable maps the names it
// runs to its own runners.
struct CliCommand {
    const char* name;
    const char* synopsis; // the command's line of the usage text
    bool readsSources;
    // The commands that draw need a widgets application and run in the tavrin-cli-draw helper;
    // every other command runs in tavrin-cli on a plain core application, which starts in a
    // fraction of the time and memory (no GUI libraries, no platform plugin, no fonts).
    bool draws = false;
    bool explainsItsOptions = false; // prints its own, longer --help
};

// Nothing for a name that is no command.
const CliCommand* findCliCommand(const QString& name);

// The usage text of all commands, and the short help of one.
QString cliUsage();
QString cliCommandUsage(const CliCommand& command);

// A name of the table and the function that runs it in one executable.
struct CliRunner {
    const char* name;
    int (*run)(const QStringList& arguments);
};

// The runner of name among runners; nothing when this executable does not run it.
const CliRunner* findCliRunner(std::span<const CliRunner> runners, const QString& name);

bool asksForHelp(const QStringList& arguments);

// The command's name (the first argument; empty without one) and the arguments after it.
QString commandName(int argc, char** argv);
QStringList commandArguments(int argc, char** argv);

} // namespace tavrin::cli
