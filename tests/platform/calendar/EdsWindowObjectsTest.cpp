// The objects of an Evolution Data Server calendar's window, as one VCALENDAR for the iCalendar
// engine: what makes a component part of a series, which zones it names, and that the text
// reads like the same data in a file.
#include "platform/calendar/linux/eds/EdsWindowObjects.h"
#include "calendar/ics/IcsCalendarReader.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// One component's text and the answer isPartOfSeries must give for it. The name also becomes the
// end of the test's name, so it must be unique among the cases and hold only letters, digits and
// underscores.
struct SeriesCase {
    const char* name;
    QByteArray component;
    bool partOfSeries;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SeriesCase. Without it a failing case would be printed as raw bytes rather than by name.
void PrintTo(const SeriesCase& c, std::ostream* os) {
    *os << c.name;
}

class SeriesParts : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesParts, areToldFromTheirProperties) {
    EXPECT_EQ(EdsWindowObjects::isPartOfSeries(GetParam().component), GetParam().partOfSeries);
}

// Each of RRULE, RDATE, EXDATE and RECURRENCE-ID is enough on its own. The two folded cases need
// lines unfolded before names are read: a line break followed by one space vanishes, so in
// ruleInText the RRULE text belongs to DESCRIPTION, while in foldedName "RRU" and "LE" join into a
// real RRULE. Looking for lines that start with a property name would get foldedName wrong.
INSTANTIATE_TEST_SUITE_P(
    Components, SeriesParts,
    ::testing::Values(
        SeriesCase{"single", "BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:Zoom\r\nEND:VEVENT\r\n", false},
        SeriesCase{"rule", "BEGIN:VEVENT\r\nUID:a\r\nRRULE:FREQ=DAILY\r\nEND:VEVENT\r\n", true},
        SeriesCase{"dates", "BEGIN:VEVENT\r\nUID:a\r\nRDATE:20260302T090000Z\r\nEND:VEVENT\r\n",
                   true},
        SeriesCase{"excluded",
                   "BEGIN:VEVENT\r\nUID:a\r\nEXDATE;TZID=Europe/Berlin:20260302T090000\r\n"
                   "END:VEVENT\r\n",
                   true},
        SeriesCase{"override",
                   "BEGIN:VEVENT\r\nUID:a\r\nRECURRENCE-ID:20260302T090000Z\r\nEND:VEVENT\r\n",
                   true},
        // A title that speaks of rules is no rule, folded or not.
        SeriesCase{
            "ruleInText",
            "BEGIN:VEVENT\r\nUID:a\r\nDESCRIPTION:see the \r\n RRULE:FREQ=DAILY\r\nEND:VEVENT\r\n",
            false},
        SeriesCase{"foldedName", "BEGIN:VEVENT\r\nUID:a\r\nRRU\r\n LE:FREQ=DAILY\r\nEND:VEVENT\r\n",
                   true}),
    [](const ::testing::TestParamInfo<SeriesCase>& info) { return std::string(info.param.name); });

TEST(EdsWindowObjects, namesEachUnknownZoneOnce) {
    EdsWindowObjects objects;
    // Three TZID parameters name two zones. The first zone is quoted and used twice, the second
    // stands after another parameter. The expected list has them without quotes, in the order they
    // first appear.
    const QByteArray component =
        "BEGIN:VEVENT\r\nUID:a\r\nDTSTART;TZID=\"W. Europe Standard Time\":20260302T090000\r\n"
        "DTEND;TZID=\"W. Europe Standard Time\":20260302T093000\r\n"
        "EXDATE;VALUE=DATE-TIME;TZID=Europe/Berlin:20260309T090000\r\nEND:VEVENT\r\n";
    EXPECT_EQ(objects.unknownZones(component),
              (QList<QByteArray>{"W. Europe Standard Time", "Europe/Berlin"}));
    // A zone stops being unknown in either of two ways: it was marked as asked for, with no
    // definition given, or it was added, here even with an empty definition.
    objects.markZoneAsked("Europe/Berlin");
    objects.addZone("W. Europe Standard Time", {});
    EXPECT_TRUE(objects.unknownZones(component).isEmpty());
}

// A series kept with its moved and cancelled occurrences and the VTIMEZONE of a zone no system
// knows by that name: read as one calendar, it gives what a file of the same data gives.
TEST(EdsWindowObjects, readAsOneCalendarLikeAFile) {
    // One fixed offset and no summer time, so 09:00 Teacher Time is 06:00 UTC on every day of the
    // test.
    const QByteArray zone = "BEGIN:VTIMEZONE\r\nTZID:Teacher Time\r\nBEGIN:STANDARD\r\n"
                            "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0300\r\n"
                            "TZOFFSETTO:+0300\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
    // The master has no line break after END:VEVENT, unlike the two overrides. The file below adds
    // it by hand, and the text made from the objects must also keep the components on separate
    // lines to read the same.
    const QByteArray master = "BEGIN:VEVENT\r\nUID:s\r\nDTSTAMP:20260101T000000Z\r\n"
                              "DTSTART;TZID=Teacher Time:20260302T090000\r\n"
                              "DTEND;TZID=Teacher Time:20260302T093000\r\n"
                              "RRULE:FREQ=DAILY;COUNT=3\r\nSUMMARY:Zoom - Anna\r\nEND:VEVENT";
    // Takes the occurrence of 3 March and puts it on 2 March at 15:00, which is 12:00 UTC. That
    // leaves 3 March empty and gives 2 March a second event.
    const QByteArray moved = "BEGIN:VEVENT\r\nUID:s\r\nDTSTAMP:20260101T000000Z\r\n"
                             "RECURRENCE-ID;TZID=Teacher Time:20260303T090000\r\n"
                             "DTSTART;TZID=Teacher Time:20260302T150000\r\n"
                             "DTEND;TZID=Teacher Time:20260302T153000\r\n"
                             "SUMMARY:Zoom - Anna (moved)\r\nEND:VEVENT\r\n";
    // Takes away the last of the three occurrences, the one of 4 March.
    const QByteArray cancelled = "BEGIN:VEVENT\r\nUID:s\r\nDTSTAMP:20260101T000000Z\r\n"
                                 "RECURRENCE-ID;TZID=Teacher Time:20260304T090000\r\n"
                                 "DTSTART;TZID=Teacher Time:20260304T090000\r\n"
                                 "DTEND;TZID=Teacher Time:20260304T093000\r\n"
                                 "STATUS:CANCELLED\r\nSUMMARY:Zoom - Anna\r\nEND:VEVENT\r\n";
    EdsWindowObjects objects;
    objects.setComponents(QStringLiteral("s"), {master, moved, cancelled});
    objects.addZone("Teacher Time", zone);
    EXPECT_TRUE(objects.isSeries(QStringLiteral("s")));
    const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrin tests//EN\r\n" +
                            zone + master + "\r\n" + moved + cancelled + "END:VCALENDAR\r\n";
    const QTimeZone utc = QTimeZone::utc();
    for (int day : {2, 3, 4}) {
        SCOPED_TRACE(day);
        const Date start = Date::fromQDateTime(QDateTime(QDate(2026, 3, day), QTime(0, 0), utc));
        // Each window is one UTC day, 86400 seconds long, so an occurrence is counted on the day
        // it was moved to, not the day the rule gave it.
        const IcsWindow window{start, start + 86400, utc};
        const auto fromObjects = IcsCalendarReader::read(objects.text(), window);
        const auto fromFile = IcsCalendarReader::read(file, window);
        ASSERT_TRUE(fromObjects.has_value());
        ASSERT_TRUE(fromFile.has_value());
        EXPECT_EQ(fromObjects->events, fromFile->events);
        // Equal lists alone would also pass if both readings went wrong in the same way, so the
        // count is fixed too: 06:00 and 12:00 UTC on 2 March, nothing on the other two days.
        EXPECT_EQ(fromObjects->events.size(), day == 2 ? 2 : 0);
    }
    objects.remove(QStringLiteral("s"));
    EXPECT_FALSE(objects.holds(QStringLiteral("s")));
}

} // namespace
} // namespace tavrin
