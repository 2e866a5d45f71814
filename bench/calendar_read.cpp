// Reading today's lessons from a large calendar: a 5-6 MB file of 10,000 events (200 weekly
// series over five years, the rest single events) and a folder of one-event files, against
// libical's own parse of the same bytes. Everything is generated in a temporary folder.
#include "BenchCalendars.h"
#include "calendar/sources/IcsCalendarEventStore.h"
#include "model/SettableDateProvider.h"
#include "platform/calendar/CalendarStoreFactory.h"
#include "sources/CalendarLessonStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <sys/resource.h>

namespace {

using namespace tavrin;

using namespace tavrin::bench;

// Sizes both the single file and the folder, so the lesson counts of the two can be compared at
// the end.
constexpr int eventCount = 10000;

double milliseconds(const QElapsedTimer& timer) {
    // Nanoseconds keep the fraction that whole milliseconds would drop: 1,500,000 ns gives 1.5.
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Times are in milliseconds: `first` is a single read, `unchanged` the mean of the repeated ones.
struct Reading {
    double first = 0;
    double unchanged = 0;
    qsizetype lessons = 0;
};

// Each call builds its own store over one source, so the first read finds nothing in memory from
// an earlier call. Building the stores is left out of the times.
Reading readLessons(const QString& source, const QString& logFolder) {
    const QTimeZone zone("Europe/Berlin");
    // The clock stands at 08:00 in Berlin on the target day, so "today" is that day whenever the
    // benchmark runs.
    const auto clock = std::make_shared<SettableDateProvider>(
        Date::fromQDateTime(QDateTime(targetDay, QTime(8, 0), zone)));
    const auto logger = std::make_shared<DebugLogService>(logFolder);
    // The files were written a moment ago; a teacher's calendar was written long before the
    // minute's reload, so the file clock runs a minute ahead: the steady state is measured.
    IcsCalendarEventStore::Options options;
    options.cacheFolder = logFolder + QStringLiteral("/cache");
    options.folderIndexFolder = logFolder + QStringLiteral("/folders");
    // The stamp counts nanoseconds, so the added minute is 60 * 10^9.
    options.fileClock = [] { return IcsFileStamp::systemClock() + 60'000'000'000LL; };
    options.watchFolder = CalendarStoreFactory::folderWatch();
    const auto events = std::make_shared<IcsCalendarEventStore>(
        [source] { return QStringList{source}; }, zone, clock, logger, options);
    CalendarLessonStore store(events, clock, CalendarLessonParser(PlatformProfile::defaults()),
                              zone, logger);
    Reading reading;
    QElapsedTimer timer;
    timer.start();
    // A read that yields no value counts as 0 lessons.
    reading.lessons = QCoro::waitFor(store.lessonsForToday()).value_or(QList<Lesson>{}).size();
    reading.first = milliseconds(timer);
    constexpr int repeats = 20;
    // Restarting keeps the slower first read out of the mean.
    timer.restart();
    for (int repeat = 0; repeat < repeats; ++repeat)
        QCoro::waitFor(store.lessonsForToday());
    reading.unchanged = milliseconds(timer) / repeats;
    return reading;
}

} // namespace

int main(int argc, char** argv) {
    // The application object has to exist before readLessons, because QCoro::waitFor runs an event
    // loop.
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    QTextStream out(stdout);

    const QByteArray text = calendar(0, eventCount);
    const QString file = folder.filePath("large.ics");
    writeFile(file, text);
    const QString vdir = folder.filePath("vdir");
    writeFolder(vdir, eventCount);

    // Parses the bytes already in memory, so reading from disk is not part of this baseline.
    const double parse = plainParseMilliseconds(text);
    const Reading large = readLessons(file, folder.filePath("log"));
    const Reading folderReading = readLessons(vdir, folder.filePath("log"));
    rusage usage{};
    // Taken after both readings: the peak covers the whole process so far, including generating
    // the calendars and the plain parse.
    getrusage(RUSAGE_SELF, &usage);

    // A fifth over the plain parse, capped at 150 ms: a parse of 100 ms allows 120, one of 200 ms
    // would allow 240 and gets 150.
    const double firstGoal = std::min(1.2 * parse, 150.0);
    out << "calendar: " << text.size() / (1024.0 * 1024.0) << " MB, " << eventCount << " events, "
        << seriesCount << " weekly series; lessons on " << targetDay.toString(Qt::ISODate) << ": "
        << large.lessons << "\n";
    out << "libical plain parse:       " << parse << " ms\n";
    out << "first read of today:       " << large.first << " ms (goal <= " << firstGoal << ")\n";
    out << "unchanged re-read:         " << large.unchanged << " ms (goal < 5)\n";
    out << "vdir (" << eventCount << " files) first read: " << folderReading.first
        << " ms (goal < 500), lessons " << folderReading.lessons << "\n";
    out << "vdir unchanged re-read:    " << folderReading.unchanged << " ms (goal < 50)\n";
    // Linux gives ru_maxrss in kilobytes, hence the single division.
    out << "peak RSS:                  " << usage.ru_maxrss / 1024 << " MB\n";
    // Besides the times, the file and the folder must give the same number of lessons.
    const bool met = large.first <= firstGoal && large.unchanged < 5 && folderReading.first < 500 &&
                     folderReading.unchanged < 50 && large.lessons == folderReading.lessons;
    out << (met ? "all goals met\n" : "GOALS MISSED\n");
    return met ? 0 : 1;
}
