// Speed at scale, every figure against libical's plain parse of the same data:
//   - `tavrin-cli lessons --calendar VDIR --date DAY` on folders of 9,800 and 30,000 one-event
//     files (warm page cache, the folder index built by an earlier run), wall time and peak RSS,
//     with khal's `khal list DAY 1d` on the same folder in the same run when khal is installed;
//   - the running application (the real driver on a simulated clock, one tick a second) with
//     those folders: CPU of an unchanged once-a-minute reload, share of a core while idle (the
//     quarter-hourly full check included), RSS;
//   - `tavrin-cli plan --date DAY` on a 5.7 MB file of 10,000 events and on the 9,800 folder;
//   - `tavrin-cli lessons` on a 4-event file (the process floor).
// Usage: bench_scale [--no-khal] [--runs N]; bench_scale --generate DIR writes the inputs;
// bench_scale --help says so.
#include "BenchCalendars.h"
#include "calendar/sources/IcsCalendarEventStore.h"
#include "calendar/sources/IcsFolderSource.h"
#include "model/SettableDateProvider.h"
#include "monitoring/LessonMonitor.h"
#include "monitoring/simulation/SimulatedEnvironment.h"
#include "platform/calendar/CalendarStoreFactory.h"
#include "sources/CalendarLessonStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

// Generates calendar inputs in a temporary folder, times command-line programs and a simulated
// application on them, and prints one table row per case, each set against a plain parse of the
// same input. The command rows start child processes and take medians over alternating runs. The
// application rows start this same binary again with --app, and that child hands its figures back
// through a text file. The row lambdas in main share one flag that each missed goal clears, and it
// decides the exit code. The environment has to be set before the first child starts, because
// children inherit it.
extern char** environ;

namespace {

using namespace tavrin;
using namespace tavrin::bench;

// These counts are also spelled out in the folder names, the row labels and the help text, so a
// change here has to be repeated there.
constexpr int smallFolder = 9800;
constexpr int largeFolder = 30000;
constexpr int fileEvents = 10000;

// The default of 9 runs named here is a separate literal in main; change both together.
constexpr const char* help =
    "usage: bench_scale [--no-khal] [--runs N]\n"
    "       bench_scale --generate DIR\n"
    "Times tavrin-cli lessons and plan on generated folders of 9,800 and 30,000 one-event files\n"
    "and on a 10,000-event file (median of N runs, default 9, beside khal when it is installed),\n"
    "and the driver over those folders on a simulated clock; prints a table of the figures\n"
    "against their goals. --generate writes the inputs to DIR and exits.\n";

// The result of one child process. runProgram leaves megabytes at 0 and alternate fills it in
// later from a run of its own. A status of -1 means the program did not start or did not exit
// normally, for example because a signal ended it.
struct Run {
    double milliseconds = 0;
    double cpuMilliseconds = 0;
    double megabytes = 0;
    int status = -1;
};

// CPU time, user and system, used so far by all threads of this process. Only the difference
// between two readings is meaningful. Time spent blocked does not count, so a caller may wait for
// events between readings without inflating the figure.
double cpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs a program with its output thrown away; wall time and the child's peak RSS.
Run runProgram(const QStringList& arguments) {
    // Owns the characters that argv points into, so it has to live until the child has been
    // spawned.
    std::vector<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    // The loop takes a reference on purpose: data() on a copy would give a pointer that dies with
    // the copy.
    for (QByteArray& each : bytes)
        argv.push_back(each.data());
    // The argument list must end with a null pointer, which is how exec finds its end.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    timespec begin{};
    // The monotonic clock does not jump when the system time is set. The interval covers starting
    // the program, its run and the wait for its exit.
    clock_gettime(CLOCK_MONOTONIC, &begin);
    pid_t child = 0;
    Run run;
    // The p variant searches PATH, which lets khal be given by its bare name. If the spawn fails,
    // the Run keeps its defaults: zero times and status -1.
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        // wait4 both reaps the child and reports the resource use of that child alone; getrusage
        // with RUSAGE_CHILDREN would add up all children waited for so far.
        wait4(child, &status, 0, &usage);
        timespec end{};
        clock_gettime(CLOCK_MONOTONIC, &end);
        run.milliseconds = static_cast<double>(end.tv_sec - begin.tv_sec) * 1e3 +
                           static_cast<double>(end.tv_nsec - begin.tv_nsec) / 1e6;
        // User and system time together: 0.03 s of user and 0.01 s of system time give 40 ms.
        run.cpuMilliseconds =
            static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// The peak RSS of one run of a program, as GNU time reports it. (A child spawned straight
// from this process would report this process's peak: it is carried across exec.)
double peakMegabytes(const QStringList& arguments, const QString& folder) {
    const QString report = folder + "/peak-rss.txt";
    // Removes the report of the previous call, so that an old figure cannot be read as the new
    // one.
    QFile::remove(report);
    runProgram(QStringList{"/usr/bin/time", "-f", "%M", "-o", report} + arguments);
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The figure is in the last line, because GNU time writes a message above it when the command
    // exits with a non-zero status. %M is in kilobytes: 40960 becomes 40 MB.
    return file.readAll().trimmed().split('\n').last().toDouble() / 1024;
}

// Picks the run in the middle by wall time and gives it the median CPU time, which is found
// separately and may come from another run. The status is that of the middle run. Needs at least
// one run, as the middle element is read directly.
Run median(std::vector<Run> runs) {
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.milliseconds < b.milliseconds; });
    // With 9 runs this is index 4, the fifth fastest; with an even number such as 4 it is index 2,
    // the upper of the two middle runs.
    Run middle = runs[runs.size() / 2];
    std::vector<double> cpu;
    for (const Run& run : runs)
        cpu.push_back(run.cpuMilliseconds);
    std::sort(cpu.begin(), cpu.end());
    middle.cpuMilliseconds = cpu[cpu.size() / 2];
    return middle;
}

// Runs each command `runs` times, alternating between them, after one warm-up each.
std::vector<Run> alternate(const std::vector<QStringList>& commands, int runs) {
    std::vector<std::vector<Run>> samples(commands.size());
    for (const QStringList& command : commands)
        runProgram(command);
    for (int round = 0; round < runs; ++round) {
        // Each round runs every command once, so a slow change in the machine's load or clock
        // speed touches all of them alike instead of favouring one.
        for (size_t index = 0; index < commands.size(); ++index)
            samples[index].push_back(runProgram(commands[index]));
    }
    std::vector<Run> medians;
    for (size_t index = 0; index < commands.size(); ++index) {
        medians.push_back(median(samples[index]));
        // Memory is taken in one extra run under GNU time, after the timed rounds, so the
        // wrapper's own start does not count in the wall times.
        medians.back().megabytes = peakMegabytes(commands[index], QDir::tempPath());
    }
    return medians;
}

// The day all commands are asked about, in the form 2024-05-31. khal accepts it because khalConfig
// sets its date format to the same pattern.
QString dayArgument() {
    return targetDay.toString(Qt::ISODate);
}

// TAVRIN_CLI_PATH is a macro and has to be a string literal, as QStringLiteral builds the string
// at compile time. The source may be a folder or a single .ics file.
QStringList lessonsCommand(const QString& source) {
    return {QStringLiteral(TAVRIN_CLI_PATH),
            "lessons",
            "--calendar",
            source,
            "--date",
            dayArgument(),
            "--no-manual"};
}

QStringList planCommand(const QString& source) {
    return {QStringLiteral(TAVRIN_CLI_PATH),
            "plan",
            "--calendar",
            source,
            "--date",
            dayArgument(),
            "--no-manual"};
}

// Writes a khal configuration for one folder and returns its path. The folder's name goes into
// both the configuration and the database name, so vdir-9800 and vdir-30000 each keep an index of
// their own.
QString khalConfig(const QString& folder, const QString& vdir) {
    const QString path = folder + "/khal-" + QFileInfo(vdir).fileName() + ".conf";
    // arg() replaces only a percent sign followed by a number, so %Y or %H reach khal unchanged.
    // Passing all three values in one call fills the places at once, so a percent sign inside a
    // path is not expanded again.
    writeFile(path, QStringLiteral("[calendars]\n[[bench]]\npath = %1\n[locale]\n"
                                   "local_timezone = Europe/Berlin\n"
                                   "default_timezone = Europe/Berlin\n"
                                   "dateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                                   "timeformat = %H:%M\ndatetimeformat = %Y-%m-%d %H:%M\n"
                                   "longdatetimeformat = %Y-%m-%d %H:%M\n"
                                   "[sqlite]\npath = %2/khal-%3.db\n")
                        .arg(vdir, folder, QFileInfo(vdir).fileName())
                        .toUtf8());
    return path;
}

QStringList khalCommand(const QString& config) {
    return {"khal", "-c", config, "list", dayArgument(), "1d"};
}

// Looks through PATH, as posix_spawnp does later for the same bare name.
bool hasKhal() {
    return !QStandardPaths::findExecutable("khal").isEmpty();
}

// Travels from the --app child to its parent as four numbers in a text file, in the order of these
// fields.
struct AppFigures {
    double reloadMilliseconds = 0;
    double fullCheckMilliseconds = 0;
    double idlePercent = 0;
    double megabytes = 0;
};

double residentMegabytes() {
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The line looks like "VmRSS:  51200 kB". Skipping the 6 characters of the label and
        // trimming leaves "51200 kB", whose first word is divided by 1024 to give 50 MB.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// The running application with the folder: the real driver over the real store chain on a
// simulated clock, ticked once a second as the tray app is. Run in a child process so that its
// memory is its own; the figures are written to `output`.
int runApplication(const QString& vdir, const QString& indexFolder, const QString& output) {
    const QTimeZone zone("Europe/Berlin");
    QTemporaryDir logFolder;
    const auto logger = std::make_shared<DebugLogService>(logFolder.path());
    // Starting on a whole minute makes every 60th simulated second a minute boundary: second 60 is
    // 06:01:00.
    const Date morning = Date::fromQDateTime(QDateTime(targetDay, QTime(6, 0), zone));
    SimulatedEnvironment simulation(morning);
    IcsCalendarEventStore::Options options;
    options.folderIndexFolder = indexFolder;
    options.watchFolder = CalendarStoreFactory::folderWatch();
    // Both stores take the simulation's clock, the one the driver's environment comes from, so
    // that all of them agree on the time.
    const auto events = std::make_shared<IcsCalendarEventStore>(
        [vdir] { return QStringList{vdir}; }, zone, simulation.clock, logger, options);
    const auto store = std::make_shared<CalendarLessonStore>(
        events, simulation.clock, CalendarLessonParser(PlatformProfile::defaults()), zone, logger);
    LessonMonitor driver(simulation.environment(store, logger, zone));
    // Completes the driver's start before CPU time is counted, so the first load is not part of
    // the idle figure.
    QCoro::waitFor(driver.start());

    constexpr int minutes = 30;
    std::vector<double> reloads;
    const double idleStart = cpuMilliseconds();
    Date now = morning;
    // 30 simulated minutes are 1800 ticks, run one after the other without waiting for real
    // seconds.
    for (int second = 1; second <= minutes * 60; ++second) {
        now = now + 1;
        const double before = cpuMilliseconds();
        simulation.tickAt(now);
        // Lets a reload begun by this tick finish before the clock moves on, so that its CPU time
        // belongs to this tick. Waiting for events blocks instead of spinning, which would count
        // as CPU time.
        while (driver.pendingReloads() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Keeps only the ticks on a whole minute, 30 samples in all. Each includes the tick itself
        // as well as the reload.
        if (second % 60 == 0)
            reloads.push_back(cpuMilliseconds() - before);
    }
    // Read before the full check below, which is therefore not in it and is added as a share of
    // its own.
    const double perMinute = (cpuMilliseconds() - idleStart) / minutes;
    std::sort(reloads.begin(), reloads.end());

    // The safety net: a look at every file, as a new reader with the index does it.
    const double checkStart = cpuMilliseconds();
    IcsFolderSource(vdir, indexFolder, [](const QString&) {}).read({now, now + 86400, zone});
    const double fullCheck = cpuMilliseconds() - checkStart;

    AppFigures figures;
    figures.reloadMilliseconds = reloads[reloads.size() / 2];
    figures.fullCheckMilliseconds = fullCheck;
    // Per minute: 60 ticks and one reload, and a quarter-hourly full check.
    figures.idlePercent = (perMinute + fullCheck / 15) / 60000 * 100;
    figures.megabytes = residentMegabytes();
    // measureApplication reads these by position, so the order and the single spaces have to stay
    // as they are.
    writeFile(output, QStringLiteral("%1 %2 %3 %4\n")
                          .arg(figures.reloadMilliseconds)
                          .arg(figures.fullCheckMilliseconds)
                          .arg(figures.idlePercent)
                          .arg(figures.megabytes)
                          .toUtf8());
    return 0;
}

// Starts this binary in its --app mode and reads the figures from a file, as runProgram discards
// what a child prints. The index folder lies under the XDG_CACHE_HOME that main sets.
AppFigures measureApplication(const QString& self, const QString& vdir, const QString& folder) {
    const QString output = folder + "/app-figures.txt";
    runProgram({self, "--app", vdir, folder + "/cache/Tavrin/folders", output});
    QFile file(output);
    file.open(QIODevice::ReadOnly);
    const QList<QByteArray> values = file.readAll().trimmed().split(' ');
    return {values.value(0).toDouble(), values.value(1).toDouble(), values.value(2).toDouble(),
            values.value(3).toDouble()};
}

// main builds the same four names again to find the inputs, so rename them in both places.
void generate(const QString& folder) {
    writeFolder(folder + "/vdir-9800", smallFolder);
    writeFolder(folder + "/vdir-30000", largeFolder);
    writeFile(folder + "/large.ics", calendar(0, fileEvents));
    writeFile(folder + "/small.ics", calendar(0, 4));
}

QString figure(double value, int decimals = 1) {
    return QString::number(value, 'f', decimals);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.contains("--help") || arguments.contains("-h")) {
        QTextStream(stdout) << help;
        return 0;
    }
    // Has to come before the set-up below: the child must only measure, not generate inputs and
    // start children of its own.
    if (arguments.value(1) == "--app")
        return runApplication(arguments.value(2), arguments.value(3), arguments.value(4));
    if (arguments.value(1) == "--generate") {
        generate(arguments.value(2));
        return 0;
    }
    const bool khal = !arguments.contains("--no-khal") && hasKhal();
    // indexOf gives -1 when the option is absent, and index 0 is the program itself, so only a
    // positive index counts. With "--runs 5" as the first option the index is 1 and the count is
    // read from index 2.
    const int runIndex = static_cast<int>(arguments.indexOf("--runs"));
    const int runs = runIndex > 0 ? arguments.value(runIndex + 1).toInt() : 9;

    // Deletes the folder with all inputs, indexes and reports when main returns.
    QTemporaryDir folder;
    QTextStream out(stdout);
    // The commands read nothing of the real home: settings, log and cache live in the folder.
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
        qputenv(variable, folder.path().toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (folder.path() + "/cache").toLocal8Bit());
    // The same zone as in runApplication and in khal's configuration, so that all of them mean the
    // same day.
    qputenv("TZ", "Europe/Berlin");
    out << "generating inputs in " << folder.path() << " ...\n";
    // Shows the line before the slow generation starts; the stream would otherwise hold it back.
    out.flush();
    generate(folder.path());
    const QString vdir9800 = folder.path() + "/vdir-9800";
    const QString vdir30000 = folder.path() + "/vdir-30000";
    const QString large = folder.path() + "/large.ics";
    const QString small = folder.path() + "/small.ics";
    // Files written this moment are not trusted to be unchanged; real calendars are older.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));

    QFile largeFile(large);
    largeFile.open(QIODevice::ReadOnly);
    // The file is read before the call, so the time is for parsing alone and not for the disk.
    const double parseLarge = plainParseMilliseconds(largeFile.readAll());
    QFile smallFile(small);
    smallFile.open(QIODevice::ReadOnly);
    const double parseSmall = plainParseMilliseconds(smallFile.readAll());
    const double parse9800 = plainParseMilliseconds(vdir9800, smallFolder);
    const double parse30000 = plainParseMilliseconds(vdir30000, largeFolder);

    out << "libical plain parse: 9,800 files " << figure(parse9800) << " ms, 30,000 files "
        << figure(parse30000) << " ms, 10,000-event file " << figure(parseLarge)
        << " ms, 4-event file " << figure(parseSmall, 2) << " ms\n";
    if (!khal)
        out << "khal: not installed here (or --no-khal); its rows are left empty\n";
    out << "\n| Case | Tavrin | x libical parse | khal | Tavrin / khal | Goal |\n"
        << "|---|---|---|---|---|---|\n";
    out.flush();

    // Captured by reference in the three row lambdas. Each can only clear it, so one missed goal
    // stays missed.
    bool met = true;
    const auto folderRow = [&](const QString& vdir, const QString& name, double parse) {
        std::vector<QStringList> commands{lessonsCommand(vdir)};
        if (khal) {
            const QString config = khalConfig(folder.path(), vdir);
            runProgram(khalCommand(config)); // builds khal's index
            commands.push_back(khalCommand(config));
        }
        const std::vector<Run> medians = alternate(commands, runs);
        const Run& ours = medians[0];
        // Tavrin may take at most a third of khal's time: 100 ms passes against 300 ms but not
        // against 290 ms. Without khal there is nothing to compare with and this goal counts as
        // met.
        const bool goal = khal ? ours.milliseconds * 3 <= medians[1].milliseconds : true;
        // The memory goal is tied to the text of the label, so a new label for the smaller folder
        // has to be changed here and in the goal column too.
        const bool memory = name != "9,800" || ours.megabytes <= 40;
        met = met && goal && memory && ours.status == 0;
        out << "| lessons, " << name << " files | " << figure(ours.milliseconds) << " ms (CPU "
            << figure(ours.cpuMilliseconds) << " ms), " << figure(ours.megabytes) << " MB | "
            << figure(ours.milliseconds / parse, 3) << " | "
            << (khal ? figure(medians[1].milliseconds) + " ms (CPU " +
                           figure(medians[1].cpuMilliseconds) + " ms), " +
                           figure(medians[1].megabytes) + " MB"
                     : QStringLiteral("-"))
            << " | "
            << (khal ? figure(ours.milliseconds / medians[1].milliseconds, 2) : QStringLiteral("-"))
            << " | <= 1/3 of khal" << (name == "9,800" ? ", <= 40 MB" : "") << " |\n";
        out.flush();
    };
    folderRow(vdir9800, "9,800", parse9800);
    folderRow(vdir30000, "30,000", parse30000);

    const QString self = QCoreApplication::applicationFilePath();
    const auto appRow = [&](const QString& vdir, const QString& name, double parse,
                            double memoryGoal) {
        const AppFigures figures = measureApplication(self, vdir, folder.path());
        // 0.02 % of a core is 12 ms of CPU time in a minute.
        met = met && figures.idlePercent <= 0.02 && figures.reloadMilliseconds <= 1 &&
              figures.megabytes <= memoryGoal;
        out << "| running app, " << name << " files: unchanged reload; idle; RSS | "
            << figure(figures.reloadMilliseconds, 3) << " ms CPU; "
            << figure(figures.idlePercent, 4) << " % of a core (full check "
            << figure(figures.fullCheckMilliseconds) << " ms every 15 min); "
            << figure(figures.megabytes) << " MB | "
            << figure(figures.reloadMilliseconds / parse, 5)
            << " | | | <= 1 ms, <= 0.02 %, <= " << memoryGoal << " MB |\n";
        out.flush();
    };
    appRow(vdir9800, "9,800", parse9800, 80);
    appRow(vdir30000, "30,000", parse30000, 60);

    const auto commandRow = [&](const QStringList& command, const QString& name, double parse,
                                double goal) {
        // With a single command nothing alternates, but the warm-up, the median and the separate
        // memory run are the same as for the folder rows.
        const Run run = alternate({command}, runs).front();
        met = met && run.milliseconds < goal && run.status == 0;
        out << "| " << name << " | " << figure(run.milliseconds) << " ms, " << figure(run.megabytes)
            << " MB | " << figure(run.milliseconds / parse, 2) << " | | | < " << goal << " ms |\n";
        out.flush();
    };
    // The parse time passed along has to belong to the same input as the command, or the ratio in
    // the row means nothing.
    commandRow(planCommand(large), "plan, 10,000-event file", parseLarge, 300);
    commandRow(planCommand(vdir9800), "plan, 9,800 files", parse9800, 500);
    commandRow(lessonsCommand(small), "lessons, 4-event file", parseSmall, 10);

    out << (met ? "\nall goals met\n" : "\nGOALS MISSED\n");
    // The exit code lets a script notice a missed goal without reading the table.
    return met ? 0 : 1;
}
