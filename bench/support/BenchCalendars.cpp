/*
 * Generates iCalendar text from event numbers alone, writes it to files and times libical's parse
 * of it. An index with the same day argument gives the same text every time, so runs stay
 * comparable. calendar() puts a range of events in one text, the folder writers put one event in
 * each file, and the folder timing rebuilds the file names to read them back.
 */
#include "BenchCalendars.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <libical/ical.h>
#include <optional>

namespace tavrin::bench {

namespace {

// The TZID here must match the one in each DTSTART and DTEND, or the events would refer to a zone
// the calendar doesn't define.
const char* const vtimezone =
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\n"
    "TZOFFSETTO:+0200\r\nTZNAME:CEST\r\nDTSTART:19700329T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\nBEGIN:STANDARD\r\n"
    "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\nDTSTART:19701025T030000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

// Event `index` of the generated calendars; on `onDay` when one is given (a single event then).
QByteArray event(int index, std::optional<QDate> onDay = std::nullopt) {
    const bool isSeries = index < seriesCount && !onDay;
    // Series start on the seven days from firstDay. A single event's day is scattered by the
    // multiplier: index 200 gives 1583800 % 1825 = 1525 days after firstDay. The product must fit
    // an int, so index may not pass 271181.
    const QDate day = onDay      ? *onDay
                      : isSeries ? firstDay.addDays(index % 7)
                                 : firstDay.addDays((index * 7919) % (5 * 365));
    // Hours run from 7 to 18, so a lesson ends on the day it starts: index 2 gives 090000 to
    // 093000.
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

// Writers and the timing both take names from here, so they agree: index 42 gives item-00042.ics.
QString itemPath(const QString& folder, int index, const QString& prefix = QStringLiteral("item")) {
    return folder + QStringLiteral("/%1-%2.ics").arg(prefix).arg(index, 5, 10, QLatin1Char('0'));
}

QByteArray calendarHeader() {
    return QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrin bench//EN\r\n") +
           vtimezone;
}

} // namespace

QByteArray calendar(int first, int count) {
    QByteArray text = calendarHeader();
    for (int index = first; index < first + count; ++index)
        text += event(index);
    return text + "END:VCALENDAR\r\n";
}

void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

void writeFolder(const QString& path, int count) {
    QDir().mkpath(path);
    for (int index = 0; index < count; ++index)
        writeFile(itemPath(path, index), calendar(index, 1));
}

// The UID comes from the index alone, so calls that fill one folder need separate index ranges,
// not just separate prefixes, to keep events distinct.
void writeDayFolder(const QString& path, int count, QDate day, const QString& prefix, int first) {
    QDir().mkpath(path);
    for (int index = first; index < first + count; ++index)
        writeFile(itemPath(path, index, prefix),
                  calendarHeader() + event(index, day) + "END:VCALENDAR\r\n");
}

double plainParseMilliseconds(const QByteArray& text) {
    QElapsedTimer timer;
    timer.start();
    icalcomponent* root = icalparser_parse_string(text.constData());
    // Read before the free, so releasing the tree isn't counted.
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    icalcomponent_free(root);
    return elapsed;
}

double plainParseMilliseconds(const QString& folder, int count) {
    double total = 0;
    for (int index = 0; index < count; ++index) {
        QFile file(itemPath(folder, index));
        // The file is read before the inner timer starts, so disk time stays out of the total. A
        // file that can't be opened adds nothing.
        if (file.open(QIODevice::ReadOnly))
            total += plainParseMilliseconds(file.readAll());
    }
    return total;
}

} // namespace tavrin::bench
