// How much the debug log grows in a simulated day of the real driver and calendar stores when
// the calendars cannot help it: no calendar at all, one calendar file missing, and a
// subscription whose 10,000 events all fail to read (fetched every five minutes). Then a
// whole week of that broken subscription, against the log's bound (two files of 5 MB).
#include "app/simulation/SimulatedSubscriptionServer.h"
#include "app/simulation/TeachingWeek.h"
#include "monitoring/LessonMonitor.h"
#include "monitoring/simulation/SimulatedEnvironment.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tavrin;

namespace {

QByteArray brokenFeed(int events) {
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrin//broken feed//EN\r\n";
    for (int i = 0; i < events; ++i)
        text += "BEGIN:VEVENT\r\nUID:broken-" + QByteArray::number(i) +
                "@tavrin.test\r\nSUMMARY:Zoom - Anna (CN)\r\nEND:VEVENT\r\n";
    return text + "END:VCALENDAR\r\n";
}

// The log's bytes on disk (with its older file) after `days` days from `start`.
qint64 logBytes(const QStringList& sources, Date start, int days) {
    const QTemporaryDir folder;
    const QTimeZone zone("Europe/Berlin");
    const SimulatedEnvironment simulation(start);
    const auto log = std::make_shared<DebugLogService>(folder.path());
    const TeachingWeek::Schedule schedule = TeachingWeek::lessonSchedule(
        sources, zone, simulation.clock, log, folder.filePath(QStringLiteral("cache")));
    LessonMonitor driver(simulation.environment(schedule.lessons, log, zone));
    QCoro::waitFor(driver.start());
    for (Date now = start; now < start + days * 86400.0; now = now + 1) {
        simulation.tickAt(now);
        TeachingWeek::settle(driver, *schedule.events);
    }
    return QFileInfo(log->logPath()).size() + QFileInfo(log->olderLogPath()).size();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Date start =
        Date::fromQDateTime(QDateTime(QDate(2026, 3, 23), QTime(0, 0), QTimeZone("Europe/Berlin")));
    SimulatedSubscriptionServer broken(brokenFeed(10000));
    QTextStream out(stdout);
    const auto report = [&](const char* name, const QStringList& sources, int days) {
        const qint64 bytes = logBytes(sources, start, days);
        out << name << ": " << bytes << " bytes in " << days << " day(s), " << bytes / days / 1024
            << " KiB a day\n";
        out.flush();
        return bytes;
    };
    report("no calendar", {}, 1);
    report("one missing file", {QStringLiteral("/nonexistent/tavrin/lessons.ics")}, 1);
    report("10,000 bad events", {broken.url()}, 1);
    const qint64 week = report("10,000 bad events, a week", {broken.url()}, 7);
    const qint64 bound = 2 * DebugLogService::Limits().maximumFileSize;
    out << "bound " << bound << " bytes: " << (week <= bound ? "kept" : "EXCEEDED") << '\n';
    return week <= bound ? 0 : 1;
}
