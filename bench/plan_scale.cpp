// Speed of `tavrin-cli plan --date DAY` (the real driver on a simulated clock, one tick a second
// through the whole day, a reload each minute) as its input grows far past the cap of
// limits::lessonsPerDay lessons a day:
//   - manual lessons (--lessons FILE), all of them on the day: 200, 1,000 and 100,000 entries;
//   - a calendar folder of 100,000 one-event files over five years (--calendar VDIR, no manual
//     lessons), and one of 10,000 files all on the day.
// Wall time of each command, the median of several runs (one for the crowded folder). Usage:
// bench_plan_scale [--runs N] [--no-folder]; the inputs are written to a temporary folder that
// is removed afterwards.
#include "BenchCalendars.h"
#include "sources/ManualLessonEntry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimeZone>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace tavrin;
using namespace tavrin::bench;

constexpr int folderFiles = 100000;
constexpr int dayFolderFiles = 10000;

// `count` entries of 25 minutes on the target day from 06:00, spread over 16 hours (many
// overlap), on four platforms in turn, every fourth with a link.
QByteArray manualLessons(int count) {
    const QTimeZone zone("Europe/Berlin");
    const Date morning = Date::fromQDateTime(QDateTime(targetDay, QTime(6, 0), zone));
    const TeachingPlatform platforms[] = {TeachingPlatform::zoom, TeachingPlatform::lingoAce,
                                          TeachingPlatform::microsoftTeams,
                                          TeachingPlatform::onlineLesson};
    QList<ManualLessonEntry> entries;
    for (int index = 0; index < count; ++index) {
        const QString link = index % 4 == 0
                                 ? QStringLiteral("https://zoom.us/j/%1").arg(100000000 + index)
                                 : QString();
        entries.append({QUuid::createUuid(), QStringLiteral("Student %1").arg(index),
                        platforms[index % 4], morning + (index * 37 % (16 * 3600)), 25, link});
    }
    return ManualLessonEntry::encodeList(entries);
}

struct Timing {
    double milliseconds = 0;
    bool succeeded = false;
};

Timing runOnce(const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(TAVRIN_CLI_PATH), arguments);
    const bool finished = process.waitForFinished(-1);
    return {static_cast<double>(timer.nsecsElapsed()) / 1e6,
            finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0};
}

// The median of `runs` runs after one warm-up run.
Timing median(const QStringList& arguments, int runs) {
    runOnce(arguments);
    std::vector<Timing> timings;
    for (int run = 0; run < runs; ++run)
        timings.push_back(runOnce(arguments));
    std::sort(timings.begin(), timings.end(),
              [](const Timing& a, const Timing& b) { return a.milliseconds < b.milliseconds; });
    Timing middle = timings[timings.size() / 2];
    middle.succeeded = std::all_of(timings.begin(), timings.end(),
                                   [](const Timing& timing) { return timing.succeeded; });
    return middle;
}

QStringList planArguments(const QStringList& sources) {
    return QStringList{QStringLiteral("plan"), QStringLiteral("--date"),
                       targetDay.toString(Qt::ISODate)} +
           sources;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qsizetype runIndex = arguments.indexOf(QStringLiteral("--runs"));
    const int runs = runIndex > 0 ? arguments.value(runIndex + 1).toInt() : 5;
    const bool withFolder = !arguments.contains(QStringLiteral("--no-folder"));

    QTemporaryDir folder;
    // The commands read nothing of the real home: settings, log and cache live in the folder.
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
        qputenv(variable, folder.path().toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (folder.path() + "/cache").toLocal8Bit());
    qputenv("TZ", "Europe/Berlin");
    QTextStream out(stdout);
    out << "generating inputs in " << folder.path() << " ...\n";
    out.flush();
    // The manual lessons' rows read an empty calendar, so that they measure the lessons alone.
    const QString emptyCalendar = folder.path() + "/empty.ics";
    writeFile(emptyCalendar, calendar(0, 0));
    const QString vdir = folder.path() + "/vdir-100000";
    const QString dayVdir = folder.path() + "/vdir-day-10000";
    if (withFolder) {
        writeFolder(vdir, folderFiles);
        writeDayFolder(dayVdir, dayFolderFiles, targetDay);
        // Files written this moment are not trusted to be unchanged; real calendars are older.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    }

    out << "\n| plan --date " << targetDay.toString(Qt::ISODate) << " | wall time (median of "
        << runs << ") | goal |\n|---|---|---|\n";
    out.flush();
    bool met = true;
    // A goal of 0: measured only.
    const auto row = [&](const QString& name, const QStringList& sources, double goal, int times) {
        const Timing timing = median(planArguments(sources), times);
        met = met && timing.succeeded && (goal == 0 || timing.milliseconds < goal);
        out << "| " << name << " | " << QString::number(timing.milliseconds, 'f', 1) << " ms"
            << (timing.succeeded ? "" : " (failed)") << " | "
            << (goal == 0 ? QStringLiteral("-") : QStringLiteral("< %1 ms").arg(goal)) << " |\n";
        out.flush();
    };
    for (const int count : {200, 1000, 100000}) {
        const QString file = folder.path() + QStringLiteral("/manual-%1.json").arg(count);
        writeFile(file, manualLessons(count));
        row(QStringLiteral("%1 manual lessons").arg(QLocale(QLocale::English).toString(count)),
            {QStringLiteral("--calendar"), emptyCalendar, QStringLiteral("--lessons"), file},
            count == 100000 ? 3000 : 1000, runs);
    }
    if (withFolder) {
        row(QStringLiteral("100,000-file folder"),
            {QStringLiteral("--calendar"), vdir, QStringLiteral("--no-manual")}, 10000, runs);
        // Every one of the 10,000 events is read, explained and logged at each reload.
        row(QStringLiteral("10,000-file folder, all on the day"),
            {QStringLiteral("--calendar"), dayVdir, QStringLiteral("--no-manual")}, 0, 1);
    }

    out << (met ? "\nall goals met\n" : "\nGOALS MISSED\n");
    return met ? 0 : 1;
}
