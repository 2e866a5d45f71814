// The real tray application at rest and at its first start, measured from the outside: each
// `tavrin` runs offscreen on a session bus of its own, with its own home, reading one folder of
// generated one-event files (a teaching day today, the rest over other years), while a bare Qt
// loop whose 1-second timer does nothing runs beside it. Both are sampled from /proc in the same
// run, so that the machine's load weighs on both alike:
//   - first start without a folder index: from the app's first log line to its first load;
//   - idle CPU after settling, as a share of one core (the time the kernel counted on the
//     process's threads, /proc/PID/task/*/schedstat), against the bare loop's;
//   - RSS after settling, and again after a look at every file (a new file in the folder makes
//     the next minute's reload list and stat the folder as the quarter-hourly check does);
//   - the same after a second start, which finds the index.
// Several --app binaries (an older build beside the new one) run side by side in one run.
#include "BenchCalendars.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace tavrin::bench;

constexpr const char* help =
    "usage: bench_real_app [--files N] [--seconds S] [--settle S] [--app PATH]...\n"
    "       bench_real_app --bare-loop\n"
    "Starts each tavrin (default: the one built beside this benchmark) offscreen on a session\n"
    "bus of its own with a folder of N generated files (default 30000) and a bare Qt loop\n"
    "beside them, lets them settle S seconds (default 20), samples their CPU for S seconds\n"
    "(default 60) and their RSS from /proc, and prints both. --bare-loop is that loop.\n"
    "Needs dbus-daemon. Writes nothing outside a temporary folder.\n";

// The bare loop: a Qt event loop whose 1-second timer does nothing.
int bareLoop(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTimer timer;
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, [] {});
    timer.start();
    return QCoreApplication::exec();
}

double milliseconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Nanoseconds each live thread of the process spent on a CPU, by thread id.
std::map<QString, qint64> cpuNanosecondsByThread(qint64 pid) {
    std::map<QString, qint64> threads;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task) + "/schedstat");
        if (file.open(QIODevice::ReadOnly))
            threads[task] = file.readAll().split(' ').value(0).toLongLong();
    }
    return threads;
}

double residentMegabytes(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

int threadCount(qint64 pid) {
    return static_cast<int>(QDir(QStringLiteral("/proc/%1/task").arg(pid))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}

// A session bus of its own, ended with the object.
class SessionBus {
public:
    bool start() {
        daemon_.setProgram(QStringLiteral("dbus-daemon"));
        daemon_.setArguments({"--session", "--nofork", "--print-address=1"});
        daemon_.start();
        if (!daemon_.waitForStarted(5000))
            return false;
        while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
        }
        address_ = QString::fromUtf8(daemon_.readLine().trimmed());
        return !address_.isEmpty();
    }
    ~SessionBus() {
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }
    const QString& address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};

// One tavrin with its own home and bus.
class RealApp {
public:
    RealApp(QString program, const QString& home, const QString& folder)
        : program_(std::move(program))
        , home_(home) {
        QDir().mkpath(home_ + "/config/Tavrin");
        QDir().mkpath(home_ + "/run");
        QFile::setPermissions(home_ + "/run",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(home_ + "/config/Tavrin/Tavrin.conf",
                  QStringLiteral("[General]\ncalendarSources=%1\nhasCompletedWelcome=true\n"
                                 "startAtLogin=false\nplaysSound=false\n")
                      .arg(folder)
                      .toUtf8());
    }
    ~RealApp() { stop(); }

    bool start() {
        stop();
        QFile::remove(logPath());
        bus_ = std::make_unique<SessionBus>();
        if (!bus_->start())
            return false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
            environment.remove(QString::fromLatin1(variable));
        environment.insert("HOME", home_);
        environment.insert("XDG_CONFIG_HOME", home_ + "/config");
        environment.insert("XDG_STATE_HOME", home_ + "/state");
        environment.insert("XDG_DATA_HOME", home_ + "/data");
        environment.insert("XDG_CACHE_HOME", home_ + "/cache");
        environment.insert("XDG_RUNTIME_DIR", home_ + "/run");
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus_->address());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("TZ", "Europe/Berlin");
        process_.setProcessEnvironment(environment);
        process_.setProgram(program_);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(home_ + "/stderr.txt");
        process_.start();
        return process_.waitForStarted(5000);
    }

    void stop() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    qint64 pid() const { return process_.processId(); }
    const QString& program() const { return program_; }
    bool running() const { return process_.state() == QProcess::Running; }

    QString logPath() const { return home_ + "/state/Logs/Tavrin/tavrin-debug.log"; }

    // The log's lines, once one holds `needle`.
    std::optional<QList<QByteArray>> logOnceItSays(const QByteArray& needle) const {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray text = file.readAll();
        if (!text.contains(needle))
            return std::nullopt;
        return text.split('\n');
    }

    // From the log's first line to its first finished load, by the app's own stamps.
    std::optional<double> firstLoadMilliseconds() const {
        const auto lines = logOnceItSays("calendar reload ");
        if (!lines)
            return std::nullopt;
        const auto stamp = [](const QByteArray& line) {
            return QDateTime::fromString(QString::fromLatin1(line.left(line.indexOf(' '))),
                                         Qt::ISODateWithMs);
        };
        for (const QByteArray& line : *lines) {
            if (line.contains("calendar reload "))
                return static_cast<double>(stamp(lines->front()).msecsTo(stamp(line)));
        }
        return std::nullopt;
    }

    QString loadLine() const {
        const auto lines = logOnceItSays("calendar reload ");
        if (!lines)
            return {};
        for (const QByteArray& line : *lines) {
            if (line.contains("calendar reload "))
                return QString::fromUtf8(line.mid(line.indexOf(' ') + 1));
        }
        return {};
    }

private:
    QString program_;
    QString home_;
    std::unique_ptr<SessionBus> bus_;
    QProcess process_;
};

struct Figures {
    std::optional<double> firstLoad;
    double spawnToLoad = 0;
    double idlePercent = 0;
    double settledMegabytes = 0;
    double afterFullCheckMegabytes = 0;
    int threads = 0;
    QString loadLine;
};

QString figure(double value, int decimals = 1) {
    return QString::number(value, 'f', decimals);
}

// Waits until every app logged its first load (or timeout), noting each one's wall time.
void waitForFirstLoads(std::vector<std::unique_ptr<RealApp>>& apps, std::vector<Figures>& figures,
                       bool warm) {
    QElapsedTimer since;
    since.start();
    std::vector<bool> done(apps.size(), false);
    while (since.elapsed() < 120000) {
        bool all = true;
        for (size_t index = 0; index < apps.size(); ++index) {
            if (done[index])
                continue;
            if (const auto load = apps[index]->firstLoadMilliseconds()) {
                done[index] = true;
                if (!warm) {
                    figures[index].firstLoad = load;
                    figures[index].spawnToLoad = milliseconds(since);
                    figures[index].loadLine = apps[index]->loadLine();
                }
            } else {
                all = false;
            }
        }
        if (all)
            return;
        QThread::msleep(2);
    }
}

// CPU of each process over `seconds`, as a percentage of one core. A thread that ends meanwhile
// (a pool's idle thread expiring) takes its time with it from /proc, so the threads are read
// every 100 ms and each one counts what it ran between its first and its last reading.
std::vector<double> idlePercents(const std::vector<qint64>& pids, int seconds) {
    std::vector<std::map<QString, qint64>> first;
    std::vector<std::map<QString, qint64>> last;
    for (const qint64 pid : pids) {
        first.push_back(cpuNanosecondsByThread(pid));
        last.push_back(first.back());
    }
    QElapsedTimer wall;
    wall.start();
    while (wall.elapsed() < seconds * 1000LL) {
        QThread::msleep(100);
        for (size_t index = 0; index < pids.size(); ++index) {
            for (const auto& [thread, nanoseconds] : cpuNanosecondsByThread(pids[index]))
                last[index][thread] = nanoseconds;
        }
    }
    const double elapsed = static_cast<double>(wall.nsecsElapsed());
    std::vector<double> percents;
    for (size_t index = 0; index < pids.size(); ++index) {
        qint64 ran = 0;
        for (const auto& [thread, nanoseconds] : last[index]) {
            const auto before = first[index].find(thread);
            ran += nanoseconds - (before == first[index].end() ? 0 : before->second);
        }
        percents.push_back(static_cast<double>(ran) / elapsed * 100);
    }
    return percents;
}

} // namespace

int main(int argc, char** argv) {
    for (int index = 1; index < argc; ++index) {
        const QByteArray argument(argv[index]);
        if (argument == "--help" || argument == "-h") {
            QTextStream(stdout) << help;
            return 0;
        }
        if (argument == "--bare-loop")
            return bareLoop(argc, argv);
    }
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const auto option = [&](const QString& name, int fallback) {
        const qsizetype at = arguments.indexOf(name);
        return at > 0 ? arguments.value(at + 1).toInt() : fallback;
    };
    const int files = option("--files", 30000);
    const int seconds = option("--seconds", 60);
    const int settle = option("--settle", 20);
    QStringList programs;
    for (qsizetype at = arguments.indexOf("--app"); at > 0; at = arguments.indexOf("--app", at + 1))
        programs.append(arguments.value(at + 1));
    if (programs.isEmpty())
        programs.append(QStringLiteral(TAVRIN_APP_PATH));

    QTextStream out(stdout);
    QTemporaryDir folder;
    const QString vdir = folder.path() + "/vdir";
    const QDate today = QDate::currentDate();
    out << "generating " << files << " files in " << vdir << " ...\n";
    out.flush();
    writeFolder(vdir, files);
    // Today's lessons, and tomorrow's, beside the bookings of other years.
    writeDayFolder(vdir, 8, today, QStringLiteral("today"), files);
    writeDayFolder(vdir, 8, today.addDays(1), QStringLiteral("tomorrow"), files + 8);
    // Files written this moment are not trusted to be unchanged; real calendars are older.
    QThread::msleep(2500);

    std::vector<std::unique_ptr<RealApp>> apps;
    for (qsizetype index = 0; index < programs.size(); ++index)
        apps.push_back(std::make_unique<RealApp>(
            programs[index], folder.path() + QStringLiteral("/home-%1").arg(index), vdir));
    std::vector<Figures> figures(apps.size());

    QProcess bare;
    bare.setProgram(QCoreApplication::applicationFilePath());
    bare.setArguments({"--bare-loop"});
    bare.start();
    if (!bare.waitForStarted(5000)) {
        QTextStream(stderr) << "bench_real_app: the bare loop did not start\n";
        return 1;
    }
    for (const auto& each : apps) {
        if (!each->start()) {
            QTextStream(stderr) << "bench_real_app: could not start " << each->program()
                                << " on a bus of its own (is dbus-daemon installed?)\n";
            return 1;
        }
    }
    waitForFirstLoads(apps, figures, false);

    std::vector<qint64> pids{bare.processId()};
    for (const auto& each : apps)
        pids.push_back(each->pid());
    out << "first loads done; settling " << settle << " s, then sampling " << seconds << " s ...\n";
    out.flush();
    QThread::sleep(static_cast<unsigned long>(settle));
    const std::vector<double> idle = idlePercents(pids, seconds);
    const double bareMegabytes = residentMegabytes(bare.processId());
    for (size_t index = 0; index < apps.size(); ++index) {
        figures[index].idlePercent = idle[index + 1];
        figures[index].settledMegabytes = residentMegabytes(apps[index]->pid());
        figures[index].threads = threadCount(apps[index]->pid());
    }

    // A new entry changes the folder's stamp: the next minute's reload lists the folder and
    // takes every file's stamp, as the quarter-hourly check does.
    writeDayFolder(vdir, 1, today.addYears(-3), QStringLiteral("added"), files + 16);
    out << "a file added; waiting for the minute's reload to look at every file ...\n";
    out.flush();
    QThread::sleep(70);
    for (size_t index = 0; index < apps.size(); ++index)
        figures[index].afterFullCheckMegabytes = residentMegabytes(apps[index]->pid());

    // A second start: the folder index is there.
    std::vector<double> warmMegabytes;
    std::vector<std::optional<double>> warmLoads;
    for (const auto& each : apps) {
        each->stop();
        each->start();
    }
    std::vector<Figures> warm(apps.size());
    waitForFirstLoads(apps, warm, false);
    QThread::sleep(static_cast<unsigned long>(settle));
    for (size_t index = 0; index < apps.size(); ++index) {
        warmMegabytes.push_back(residentMegabytes(apps[index]->pid()));
        warmLoads.push_back(warm[index].firstLoad);
    }
    for (const auto& each : apps)
        each->stop();
    bare.terminate();
    bare.waitForFinished(5000);

    const double bareIdle = idle[0];
    const double memoryGoal = files <= 30000 ? 40 : 60;
    out << "\nbare Qt loop (1-second timer): idle " << figure(bareIdle, 4) << " % of a core, RSS "
        << figure(bareMegabytes) << " MiB\n";
    out << "\n| tavrin | first load, no index | idle CPU | x bare loop | RSS first start | RSS "
           "after full check | RSS warm start | warm load | threads |\n"
        << "|---|---|---|---|---|---|---|---|---|\n";
    bool met = true;
    for (size_t index = 0; index < apps.size(); ++index) {
        const Figures& each = figures[index];
        const double ratio = bareIdle > 0 ? each.idlePercent / bareIdle : 0;
        met = met && each.firstLoad && *each.firstLoad <= 500 && ratio <= 2 &&
              each.settledMegabytes <= memoryGoal && warmMegabytes[index] <= memoryGoal &&
              each.afterFullCheckMegabytes <= each.settledMegabytes + 1;
        out << "| " << apps[index]->program() << " | "
            << (each.firstLoad ? figure(*each.firstLoad, 0) + " ms" : QStringLiteral("none"))
            << " (spawn to load " << figure(each.spawnToLoad, 0) << " ms) | "
            << figure(each.idlePercent, 4) << " % | " << figure(ratio, 2) << " | "
            << figure(each.settledMegabytes) << " MiB | " << figure(each.afterFullCheckMegabytes)
            << " MiB | " << figure(warmMegabytes[index]) << " MiB | "
            << (warmLoads[index] ? figure(*warmLoads[index], 0) + " ms" : QStringLiteral("none"))
            << " | " << each.threads << " |\n";
    }
    out << "\nfirst load logged: " << figures.front().loadLine << '\n';
    out << "goals: first load <= 500 ms, idle <= 2x the bare loop, RSS <= " << memoryGoal
        << " MiB after any start, flat (+1 MiB) after a look at every file\n";
    out << (met ? "all goals met\n" : "GOALS MISSED\n");
    return met ? 0 : 1;
}
