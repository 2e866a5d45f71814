// Evolution Data Server calendars holding 5,000 events (200 weekly series over five years, the
// rest single events): the first read of today through EDS, the minute's reload of an unchanged
// day, a new day's read, and the idle cost of the connected calendar, all on this process. EDS
// runs on a private session bus with a throwaway home; its own processes are not counted.
// Skipped (exit 0) where EDS is not installed.
#include "BenchCalendars.h"
#include "model/SettableDateProvider.h"
#include "platform/calendar/CalendarStoreFactory.h"
#include "platform/calendar/DesktopCalendarService.h"
#include "sources/CalendarLessonStore.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace tavrin;
using namespace tavrin::bench;

constexpr int eventCount = 5000;
const QString libexec = QStringLiteral("/usr/libexec/");

double milliseconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void runLoop(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

// The private home, with one local EDS calendar of the generated events.
void writeHome(const QString& home) {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                             "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, QFile::encodeName(home + QLatin1Char('/') + QString::fromLatin1(name)));
    qputenv("HOME", QFile::encodeName(home));
    const QString config = home + QStringLiteral("/XDG_CONFIG_HOME/evolution/sources");
    const QString data = home + QStringLiteral("/XDG_DATA_HOME/evolution/calendar/bench");
    QDir().mkpath(config);
    QDir().mkpath(data);
    QDir().mkpath(home + QStringLiteral("/XDG_RUNTIME_DIR"));
    writeFile(config + QStringLiteral("/bench.source"),
              "[Data Source]\nDisplayName=Bench\nEnabled=true\nParent=local-stub\n\n"
              "[Calendar]\nBackendName=local\nColor=#3465a4\nSelected=true\n");
    writeFile(data + QStringLiteral("/calendar.ics"), calendar(0, eventCount));
}

// Starts a program and waits (at most 20 s) for the bus name it takes.
bool startService(QProcess& process, const QString& program, const QStringList& arguments,
                  const QString& name) {
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected() && bus.interface()->isServiceRegistered(name))
            return true;
        QThread::msleep(50);
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QTextStream out(stdout);
    if (!QFile::exists(libexec + QStringLiteral("evolution-calendar-factory"))) {
        out << "skipped: Evolution Data Server is not installed\n";
        return 0;
    }
    // First run: a throwaway home and a bus of its own, which must outlive this process (GLib
    // ends a process whose session bus goes): the benchmark runs again under dbus-run-session.
    const QByteArray homeVariable = "TAVRIN_BENCH_EDS_HOME";
    if (!qEnvironmentVariableIsSet(homeVariable)) {
        QTemporaryDir folder;
        folder.setAutoRemove(false);
        writeHome(folder.path());
        const QString busConfig = folder.filePath(QStringLiteral("bus.conf"));
        writeFile(busConfig, QStringLiteral(R"(<busconfig><type>session</type>
<listen>unix:dir=%1</listen>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
<allow own="*"/></policy></busconfig>)")
                                 .arg(folder.path())
                                 .toUtf8());
        qputenv(homeVariable, QFile::encodeName(folder.path()));
        const QByteArray config = "--config-file=" + QFile::encodeName(busConfig);
        ::execlp("dbus-run-session", "dbus-run-session", config.constData(), "--", argv[0],
                 static_cast<char*>(nullptr));
        out << "dbus-run-session did not start\n";
        return 1;
    }
    const QString home = qEnvironmentVariable(homeVariable);
    const struct Removal {
        QString path;
        ~Removal() { QDir(path).removeRecursively(); }
    } removal{home};

    QCoreApplication app(argc, argv);
    QProcess registry;
    QProcess factory;
    if (!startService(registry, libexec + QStringLiteral("evolution-source-registry"), {},
                      QStringLiteral("org.gnome.evolution.dataserver.Sources5")) ||
        !startService(factory, libexec + QStringLiteral("evolution-calendar-factory"),
                      {QStringLiteral("-r")},
                      QStringLiteral("org.gnome.evolution.dataserver.Calendar8"))) {
        out << "EDS did not start\n";
        return 1;
    }

    const QTimeZone zone("Europe/Berlin");
    const auto clock = std::make_shared<SettableDateProvider>(
        Date::fromQDateTime(QDateTime(targetDay, QTime(8, 0), zone)));
    const auto logger = std::make_shared<DebugLogService>(home + QStringLiteral("/log"));
    int changes = 0;
    const auto desktop =
        std::make_shared<DesktopCalendarService>(logger, clock, [&changes] { ++changes; });
    const auto events = CalendarStoreFactory::create(
        [desktop] { return desktop->sourcesWith({}); }, zone, clock, logger, {},
        CalendarStoreFactory::FolderWatching::none, desktop);
    CalendarLessonStore store(events, clock, CalendarLessonParser(PlatformProfile::defaults()),
                              zone, logger);

    QElapsedTimer timer;
    timer.start();
    const qsizetype lessons =
        QCoro::waitFor(store.lessonsForToday()).value_or(QList<Lesson>{}).size();
    const double first = milliseconds(timer);

    constexpr int repeats = 60;
    const double reloadsStart = cpuSeconds();
    timer.restart();
    for (int repeat = 0; repeat < repeats; ++repeat)
        QCoro::waitFor(store.lessonsForToday());
    const double unchanged = milliseconds(timer) / repeats;
    const double reloadCpu = (cpuSeconds() - reloadsStart) / repeats;

    // Idle: the calendar connected and its view open, nothing changing.
    constexpr auto idlePeriod = std::chrono::seconds(20);
    const double idleStart = cpuSeconds();
    runLoop(idlePeriod);
    const double idleCpu = cpuSeconds() - idleStart;

    clock->set(Date::fromQDateTime(QDateTime(targetDay.addDays(1), QTime(8, 0), zone)));
    timer.restart();
    const qsizetype nextDayLessons =
        QCoro::waitFor(store.lessonsForToday()).value_or(QList<Lesson>{}).size();
    const double newDay = milliseconds(timer);

    // The tray app reloads once a minute: the idle loop's share plus one reload a minute.
    const double idlePercent =
        100.0 * (idleCpu / static_cast<double>(idlePeriod.count()) + reloadCpu / 60.0);
    out << "EDS calendar: " << eventCount << " events, " << seriesCount
        << " weekly series; lessons on " << targetDay.toString(Qt::ISODate) << ": " << lessons
        << ", the day after: " << nextDayLessons << "\n";
    out << "first read through EDS:    " << first << " ms (connects to the registry and the "
        << "calendar, opens the day's view)\n";
    out << "unchanged reload:          " << unchanged << " ms (goal < 5)\n";
    out << "new day's read:            " << newDay << " ms\n";
    out << "idle cost:                 " << idlePercent << " % of a core (goal <= 0.02), "
        << idleCpu * 1000 << " ms of CPU in " << idlePeriod.count() << " s idle\n";
    out << "changes announced: " << changes << "\n";
    for (const QString& line : logger->latestLines()) {
        if (line.contains(QLatin1String("evolution")))
            out << "  log: " << line << "\n";
    }
    out.flush();
    factory.terminate();
    registry.terminate();
    factory.waitForFinished();
    registry.waitForFinished();
    const bool met = lessons > 0 && unchanged < 5 && idlePercent <= 0.02;
    out << (met ? "all goals met\n" : "GOALS MISSED\n");
    return met ? 0 : 1;
}
