// Reading today's lessons from a large calendar: a 5-6 MB file of 10,000 events (200 weekly
// series over five years, the rest single events) and a folder of one-event files, against
// libical's own parse of the same bytes. Everything is generated in a temporary folder.
#include "model/SettableDateProvider.h"
#include "platform/calendar/linux/IcsCalendarEventStore.h"
#include "sources/EventKitLessonScheduleStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <libical/ical.h>
#include <sys/resource.h>

namespace {

using namespace tavrin;

constexpr int eventCount = 10000;
constexpr int seriesCount = 200;
const QDate firstDay(2022, 1, 3);
const QDate targetDay(2026, 3, 2);

const char* const vtimezone =
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\n"
    "TZOFFSETTO:+0200\r\nTZNAME:CEST\r\nDTSTART:19700329T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\nBEGIN:STANDARD\r\n"
    "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\nDTSTART:19701025T030000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

QByteArray event(int index) {
    const bool isSeries = index < seriesCount;
    const QDate day =
        isSeries ? firstDay.addDays(index % 7) : firstDay.addDays((index * 7919) % (5 * 365));
    const int hour = 7 + index % 12;
    const QByteArray start = day.toString("yyyyMMdd").toLatin1() + 'T' +
                             QByteArray::number(hour).rightJustified(2, '0') + "0000";
    const QByteArray end = day.toString("yyyyMMdd").toLatin1() + 'T' +
                           QByteArray::number(hour).rightJustified(2, '0') + "3000";
    QByteArray text = "BEGIN:VEVENT\r\nUID:event-" + QByteArray::number(index) +
                      "@bench.tavrin\r\nDTSTAMP:20220101T000000Z\r\n"
                      "DTSTART;TZID=Europe/Berlin:" +
                      start + "\r\nDTEND;TZID=Europe/Berlin:" + end +
                      "\r\nSUMMARY:" + (index % 3 == 0 ? "Zoom - Student " : "Student ") +
                      QByteArray::number(index % 500) + "\r\n";
    if (isSeries)
        text += "RRULE:FREQ=WEEKLY;COUNT=260\r\n";
    text += "LOCATION:https://zoom.us/j/" + QByteArray::number(100000000 + index) +
            "\r\nDESCRIPTION:Lesson notes for this booking. Homework: unit " +
            QByteArray::number(index % 40) +
            ", pages 10-12.\\nBring the worksheet and the vocabulary list.\\nParent contact "
            "by e-mail after the lesson if the homework was not done.\\nRoom link and "
            "materials are in the booking system.\r\nSTATUS:CONFIRMED\r\nSEQUENCE:0\r\n"
            "TRANSP:OPAQUE\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\n"
            "TRIGGER:-PT10M\r\nEND:VALARM\r\nEND:VEVENT\r\n";
    return text;
}

QByteArray calendar(int first, int count) {
    QByteArray text =
        QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrin bench//EN\r\n") + vtimezone;
    for (int index = first; index < first + count; ++index)
        text += event(index);
    return text + "END:VCALENDAR\r\n";
}

double milliseconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

struct Reading {
    double first = 0;
    double unchanged = 0;
    qsizetype lessons = 0;
};

Reading readLessons(const QString& source, const QString& logFolder) {
    const QTimeZone zone("Europe/Berlin");
    const auto clock = std::make_shared<SettableDateProvider>(
        Date::fromQDateTime(QDateTime(targetDay, QTime(8, 0), zone)));
    const auto logger = std::make_shared<DebugLogService>(logFolder);
    const auto events = std::make_shared<IcsCalendarEventStore>(
        [source] { return QStringList{source}; }, zone, clock, logger);
    EventKitLessonScheduleStore store(
        events, clock, CalendarLessonParser(PlatformProfile::defaults()), zone, logger);
    Reading reading;
    QElapsedTimer timer;
    timer.start();
    reading.lessons = QCoro::waitFor(store.lessonsForToday()).value_or(QList<Lesson>{}).size();
    reading.first = milliseconds(timer);
    constexpr int repeats = 20;
    timer.restart();
    for (int repeat = 0; repeat < repeats; ++repeat)
        QCoro::waitFor(store.lessonsForToday());
    reading.unchanged = milliseconds(timer) / repeats;
    return reading;
}

double plainParse(const QByteArray& text) {
    QElapsedTimer timer;
    timer.start();
    icalcomponent* root = icalparser_parse_string(text.constData());
    const double elapsed = milliseconds(timer);
    icalcomponent_free(root);
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    QTextStream out(stdout);

    const QByteArray text = calendar(0, eventCount);
    const QString file = folder.filePath("large.ics");
    {
        QFile writer(file);
        writer.open(QIODevice::WriteOnly);
        writer.write(text);
    }
    const QString vdir = folder.filePath("vdir");
    QDir().mkpath(vdir);
    for (int index = 0; index < eventCount; ++index) {
        QFile item(vdir + QStringLiteral("/item-%1.ics").arg(index, 5, 10, QLatin1Char('0')));
        item.open(QIODevice::WriteOnly);
        item.write(calendar(index, 1));
    }

    const double parse = plainParse(text);
    const Reading large = readLessons(file, folder.filePath("log"));
    const Reading folderReading = readLessons(vdir, folder.filePath("log"));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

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
    out << "peak RSS:                  " << usage.ru_maxrss / 1024 << " MB\n";
    const bool met = large.first <= firstGoal && large.unchanged < 5 && folderReading.first < 500 &&
                     folderReading.unchanged < 50 && large.lessons == folderReading.lessons;
    out << (met ? "all goals met\n" : "GOALS MISSED\n");
    return met ? 0 : 1;
}
