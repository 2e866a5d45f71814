/*
 * Runs iCalendar texts, many of them damaged, through IcsCalendarSplitter and checks what
 * survives. Small builders put the texts together, and a table pairs each with the UIDs, warning
 * count and verdict expected of it. One parameterized test takes every row through isWellFormed
 * and split, then checks that the pieces are themselves well formed. A separate test sends a very
 * long line through IcsCalendarReader, to see the effect on the events read.
 */
#include "calendar/ics/IcsCalendarSplitter.h"

#include "CalendarFixture.h"
#include "calendar/ics/IcsCalendarReader.h"
#include "sources/OutsideInputLimits.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Lines end in CRLF because uidsOf finds the end of a UID by its carriage return.
QByteArray event(const char* uid) {
    return QByteArray("BEGIN:VEVENT\r\nUID:") + uid +
           "\r\nDTSTART:20260302T090000Z\r\nEND:VEVENT\r\n";
}

// These constants stand above structureCases because objects of one source file are initialized in
// order of definition, and the table is built from them.
const QByteArray calendarStart = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
const QByteArray calendarEnd = "END:VCALENDAR\r\n";

// An event whose DESCRIPTION line is exactly bytes long (before its line break).
QByteArray describedEvent(const char* uid, qsizetype bytes) {
    // "DESCRIPTION:" takes 12 bytes, so a line of 100 bytes gets 88 of filler; bytes must be at
    // least 12.
    return QByteArray("BEGIN:VEVENT\r\nUID:") + uid +
           "\r\nDTSTART:20260302T090000Z\r\nDESCRIPTION:" + QByteArray(bytes - 12, 'x') +
           "\r\nEND:VEVENT\r\n";
}

// Past the limit on its own, whatever prefix a case puts before it. It carries no line break, so a
// text ending in it ends in an unfinished line.
const QByteArray overLong(limits::calendarLineBytes + 1, 'x');

struct StructureCase {
    const char* name;
    QByteArray text;
    // The verdict on the whole text. False does not mean that events are lost or that a warning is
    // due: lower_case_names is not well formed, yet gives its event with no warning.
    bool wellFormed;
    // The UIDs of the events split out, in order, and the number of warnings (an event left
    // open by a stray END:VCALENDAR and then by the end of the text has one of each).
    QList<QByteArray> uids;
    int warnings;
};

// GoogleTest finds this by argument type and prints the short name instead of the bytes of the
// whole struct.
void PrintTo(const StructureCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the events of all calendars into one list, so a case checks their order but not which
// calendar each came from.
QList<QByteArray> uidsOf(const QList<IcsCalendarPieces>& calendars) {
    QList<QByteArray> uids;
    for (const IcsCalendarPieces& pieces : calendars) {
        for (const QByteArray& block : pieces.events) {
            // Skips the four bytes of "UID:" and takes the rest up to the carriage return:
            // "UID:a\r\n" gives "a". A block without a UID line would give a meaningless slice.
            const qsizetype at = block.indexOf("UID:") + 4;
            uids.append(block.mid(at, block.indexOf('\r', at) - at));
        }
    }
    return uids;
}

// Cases come partly in pairs around a boundary: a line of exactly limits::calendarLineBytes passes
// without warning, one byte more costs a warning but not the event. In nul_byte the length 6 is
// given because a plain literal would end at the NUL; the expected UID "a" means that the NUL is
// gone from the block split out.
const StructureCase structureCases[] = {
    {"plain", calendarStart + event("a") + event("b") + calendarEnd, true, {"a", "b"}, 0},
    {"concatenated",
     calendarStart + event("a") + calendarEnd + calendarStart + event("b") + calendarEnd,
     true,
     {"a", "b"},
     0},
    {"alarm_inside",
     calendarStart + "BEGIN:VEVENT\r\nUID:a\r\nBEGIN:VALARM\r\nEND:VALARM\r\nEND:VEVENT\r\n" +
         calendarEnd,
     true,
     {"a"},
     0},
    {"lower_case_names",
     "begin:vcalendar\r\n" + event("a").replace("BEGIN:VEVENT", "Begin:vEvent") +
         "end:vcalendar\r\n",
     false,
     {"a"},
     0},
    {"space_before_and_text_after",
     "  \r\n " + calendarStart + event("a") + calendarEnd + "-- \r\nSent\r\n",
     false,
     {"a"},
     1},
    {"stray_end_of_calendar_inside_event",
     calendarStart + "BEGIN:VEVENT\r\nUID:a\r\nEND:VCALENDAR\r\nEND:VEVENT\r\n" + event("b") +
         calendarEnd,
     false,
     {"a", "b"},
     1},
    {"missing_end_of_event",
     calendarStart + "BEGIN:VEVENT\r\nUID:open\r\n" + event("b") + calendarEnd,
     false,
     {"b"},
     1},
    {"unclosed_event_at_the_end",
     calendarStart + event("a") + "BEGIN:VEVENT\r\nUID:open\r\n" + calendarEnd,
     false,
     {"a"},
     2},
    {"nul_byte",
     calendarStart + event("a").replace("UID:a", QByteArray("UID:a\0", 6)) + calendarEnd,
     false,
     {"a"},
     1},
    {"misspelt_end_in_calendar",
     calendarStart + "BEGIN:VTODO\r\nUID:t\r\nEND:VTOOD\r\n" + event("a") + calendarEnd,
     false,
     {"a"},
     0},
    {"line_at_the_limit",
     calendarStart + describedEvent("a", limits::calendarLineBytes) + calendarEnd,
     true,
     {"a"},
     0},
    {"line_past_the_limit",
     calendarStart + describedEvent("a", limits::calendarLineBytes + 1) + event("b") + calendarEnd,
     false,
     {"a", "b"},
     1},
    {"folded_line_past_the_limit",
     calendarStart + "BEGIN:VEVENT\r\nUID:a\r\nDESCRIPTION:short\r\n " + overLong +
         "\r\n more\r\nEND:VEVENT\r\n" + calendarEnd,
     false,
     {"a"},
     1},
    {"calendar_property_past_the_limit",
     calendarStart + "X-WR-CALDESC:" + overLong + "\r\n" + event("a") + calendarEnd,
     false,
     {"a"},
     1},
    {"events_without_calendar", event("a") + event("b"), false, {"a", "b"}, 1},
    {"event_without_calendar_then_calendar",
     "text before\r\n" + event("a") + calendarStart + event("b") + calendarEnd,
     false,
     {"a", "b"},
     2},
    {"zone_and_event_without_calendar",
     "BEGIN:VTIMEZONE\r\nTZID:Here\r\nEND:VTIMEZONE\r\n" + event("a"),
     false,
     {"a"},
     1},
    {"text_past_the_limit_after_the_calendar",
     calendarStart + event("a") + calendarEnd + overLong,
     false,
     {"a"},
     1},
};

class IcsCalendarSplitterCases : public ::testing::TestWithParam<StructureCase> {};

TEST_P(IcsCalendarSplitterCases, keepsEveryGoodEvent) {
    const StructureCase& c = GetParam();
    EXPECT_EQ(IcsCalendarSplitter::isWellFormed(c.text), c.wellFormed);
    QStringList warnings;
    const QList<IcsCalendarPieces> calendars = IcsCalendarSplitter::split(c.text, warnings);
    EXPECT_EQ(uidsOf(calendars), c.uids);
    EXPECT_EQ(warnings.size(), c.warnings) << warnings.join('\n').toStdString();
    // Holds for damaged input too: even where the text has lower-case calendar lines, or no
    // calendar at all, each piece must have upper-case BEGIN and END lines of its own.
    for (const IcsCalendarPieces& pieces : calendars) {
        EXPECT_TRUE(pieces.calendar.startsWith("BEGIN:VCALENDAR\r\n"));
        EXPECT_TRUE(pieces.calendar.endsWith("END:VCALENDAR\r\n"));
        EXPECT_TRUE(IcsCalendarSplitter::isWellFormed(pieces.calendar))
            << pieces.calendar.toStdString();
        // An event block comes without a calendar around it, so it is wrapped in one before it can
        // be judged.
        for (const QByteArray& block : pieces.events)
            EXPECT_TRUE(IcsCalendarSplitter::isWellFormed("BEGIN:VCALENDAR\r\n" + block +
                                                          "END:VCALENDAR\r\n"))
                << block.toStdString();
    }
}

// Of a property with a line past the limit only that property is left out: its event, and
// every other, reaches libical, which never sees the line.
TEST(IcsCalendarSplitterLongLines, dropOnlyTheirProperty) {
    const QByteArray text =
        calendarStart + describedEvent("long", 8 * 1024 * 1024) + event("other") + calendarEnd;
    // Both events start at 09:00 UTC, which is 10:00 in Berlin in early March, so they fall within
    // this day.
    const auto reading = IcsCalendarReader::read(text, test::berlinDay(2026, 3, 2));
    ASSERT_TRUE(reading);
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(reading->events.size(), 2);
    EXPECT_FALSE(reading->events[0].notes.has_value());
    // The line number counts from the start of the text: two lines of calendarStart, then
    // BEGIN:VEVENT, UID and DTSTART as 3 to 5, and DESCRIPTION as 6.
    EXPECT_TRUE(reading->warnings.contains(
        QStringLiteral("property skipped line=6 name=\"DESCRIPTION\" reason=\"a line longer "
                       "than 262144 bytes\"")))
        << reading->warnings.join('\n').toStdString();
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, IcsCalendarSplitterCases, ::testing::ValuesIn(structureCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
