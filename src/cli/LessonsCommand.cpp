/*
 * Loads one day's lessons a single time and prints them as a table or as JSON, on request with a
 * verdict on each calendar event. Everything shown comes from that one load: the lessons from the
 * combined schedule, the verdicts from the recorded calendar reading, the calendar names and
 * notices from the status board. The reading and the board are filled by the load, so they are
 * looked at only after it has succeeded. The formatting helpers take what they need as arguments
 * and keep no state.
 */
#include "CliJson.h"
#include "CliSources.h"
#include "CliText.h"
#include "Commands.h"

#include <QTextStream>

namespace tavrin::cli {

namespace {

using DayReading = CalendarLessonStore::DayReading;

// The name of the calendar an event came from, as the calendar list shows it; its location when
// the list does not know it.
QString calendarName(const CalendarSourceStatusBoard& board, const QString& location) {
    // A status with an empty name counts as unknown too, so the label is never taken from a blank
    // name.
    if (const auto status = board.status(location); status && !status->name.isEmpty())
        return status->name;
    return CalendarSourceStatus::shownLocation(location);
}

// Writes null for an empty text, so a JSON reader can tell a missing value from a given one.
QJsonValue orNull(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// No reading and a day without events both give an empty array, so with --explain the key holds an
// array in either case.
QJsonArray eventsJson(const std::optional<DayReading>& reading,
                      const CalendarSourceStatusBoard& board) {
    QJsonArray events;
    if (!reading)
        return events;
    for (const auto& explained : reading->events) {
        // An event without a calendar location skips the name lookup and gets null as its
        // calendar.
        const QString& calendar = explained.event.calendar;
        events.append(
            QJsonObject{{QStringLiteral("title"), explained.event.title},
                        {QStringLiteral("calendar"),
                         orNull(calendar.isEmpty() ? QString() : calendarName(board, calendar))},
                        {QStringLiteral("calendarLocation"),
                         orNull(CalendarSourceStatus::shownLocation(calendar))},
                        {QStringLiteral("startDate"), instantJson(explained.event.start)},
                        {QStringLiteral("endDate"), instantJson(explained.event.end)},
                        {QStringLiteral("allDay"), explained.event.isAllDay},
                        {QStringLiteral("lesson"), lessonJson(explained.lesson)},
                        {QStringLiteral("reason"), explained.reason}});
    }
    return events;
}

void printTable(QTextStream& out, const QList<Lesson>& lessons, const QString& heading,
                const QTimeZone& zone) {
    if (lessons.isEmpty()) {
        out << "No lessons on " << heading << ".\n";
        return;
    }
    out << "Lessons on " << heading << ":\n";
    for (const Lesson& lesson : lessons)
        out << "  " << lessonRow(lesson, zone) << '\n';
}

void printExplanations(QTextStream& out, const std::optional<DayReading>& reading,
                       const CalendarSourceStatusBoard& board, const QTimeZone& zone) {
    // The combined load can succeed without a calendar reading; there are then lessons to list but
    // no events to explain.
    if (!reading) {
        out << "\nThe calendars could not be read; only manual lessons are listed.\n";
        return;
    }
    out << "\nCalendar events (" << reading->events.size() << "):\n";
    for (const auto& explained : reading->events) {
        // Both forms are eleven characters wide ("all day" plus four blanks, "09:00-09:25"), which
        // keeps the titles in one column.
        const QString when =
            explained.event.isAllDay
                ? QStringLiteral("all day    ")
                : QStringLiteral("%1-%2").arg(clockTime(explained.event.start, zone),
                                              clockTime(explained.event.end, zone));
        out << "  " << when << "  \"" << explained.event.title << '"';
        if (!explained.event.calendar.isEmpty())
            out << "  [" << calendarName(board, explained.event.calendar) << ']';
        // The indent puts the verdict under the opening quote of the title: two blanks, eleven for
        // the time, two more.
        out << "\n"
            << "               " << (explained.lesson ? "lesson: " : "not a lesson: ")
            << explained.reason << '\n';
    }
}

// What the calendars that read left out (a folder over the file cap), each as
// "NAME (LOCATION): NOTICE".
QStringList noticesOf(const QList<CalendarSourceStatus>& statuses) {
    QStringList notices;
    for (const CalendarSourceStatus& status : statuses) {
        if (!status.notice.isEmpty())
            notices.append(QStringLiteral("%1 (%2): %3")
                               .arg(status.name,
                                    CalendarSourceStatus::shownLocation(status.location),
                                    status.notice));
    }
    return notices;
}

} // namespace

int runLessonsCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    SourceOptions::addTo(parser);
    parser.addOption(
        {QStringLiteral("date"), QStringLiteral("The day to read."), QStringLiteral("YYYY-MM-DD")});
    parser.addOption({QStringLiteral("explain"), QStringLiteral("Say why each event is or is "
                                                                "not a lesson.")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON.")});
    if (!parseArguments(parser, arguments))
        return 2;
    const QTimeZone zone = processZone();
    const auto clock = clockForDateOption(parser.value(QStringLiteral("date")), zone);
    if (!clock)
        return 2;
    // With --date the log stays in memory, so reading another day adds nothing to the teacher's
    // debug log; the null logger otherwise selects that log.
    const bool simulated = parser.isSet(QStringLiteral("date"));
    const auto today = loadTodaysLessons(SourceOptions::from(parser), *clock, zone,
                                         simulated ? DebugLogService::inMemoryOnly() : nullptr);
    if (!today)
        return 1;
    // The day comes from the clock, not from the option text, so it also holds without --date. It
    // is converted to zone first: 23:30 UTC is already the next day, 01:30, two hours east.
    const QString day = (*clock)->now().toQDateTime().toTimeZone(zone).date().toString(Qt::ISODate);
    const QString zoneId = QString::fromUtf8(zone.id());
    const bool explain = parser.isSet(QStringLiteral("explain"));
    // Refers into an object that today keeps alive, so it must not be used beyond today's
    // lifetime.
    const auto& reading = today->sources.recordedCalendar->lastReading();
    // A calendar read in part is said on stderr whatever is printed, so that no lesson is
    // missed without a word.
    const QStringList notices = noticesOf(today->sources.statusBoard->statuses());
    for (const QString& notice : notices)
        QTextStream(stderr) << "tavrin-cli: calendar " << notice << '\n';
    QTextStream out(stdout);
    // The keys "events" and "notices" exist only with --explain; the other three are written each
    // time.
    if (parser.isSet(QStringLiteral("json"))) {
        QJsonObject document{{QStringLiteral("date"), day},
                             {QStringLiteral("timezone"), zoneId},
                             {QStringLiteral("lessons"), lessonsJson(today->lessons)}};
        if (explain) {
            document.insert(QStringLiteral("events"),
                            eventsJson(reading, *today->sources.statusBoard));
            document.insert(QStringLiteral("notices"), QJsonArray::fromStringList(notices));
        }
        out << jsonText(document);
        return 0;
    }
    printTable(out, today->lessons, QStringLiteral("%1 (%2)").arg(day, zoneId), zone);
    if (explain) {
        printExplanations(out, reading, *today->sources.statusBoard, zone);
        for (const QString& notice : notices)
            out << "\nCalendar " << notice << ".\n";
    }
    return 0;
}

} // namespace tavrin::cli
