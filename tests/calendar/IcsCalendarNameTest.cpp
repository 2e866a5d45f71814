/*
 * Checks how a calendar's display name is taken from raw iCalendar text. A table of cases runs
 * through one parameterised test, which compares the optional result of icsCalendarName with the
 * expected name, and a separate test feeds it an overlong name.
 */
#include "calendar/ics/IcsCalendarName.h"
#include "sources/OutsideInputLimits.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct NameCase {
    const char* name;
    const char* text;
    // nullopt means no name may be found, which also covers a value of a single space.
    std::optional<const char*> calendarName;
};

class CalendarName : public testing::TestWithParam<NameCase> {};

TEST_P(CalendarName, isTheCalendarsOwnNameUnfoldedAndUnescaped) {
    const std::optional<QString> found = icsCalendarName(QByteArray(GetParam().text));
    if (!GetParam().calendarName) {
        EXPECT_FALSE(found) << found->toStdString();
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, QString::fromUtf8(*GetParam().calendarName));
}

// The \x07 literal is split before B because the hex escape would otherwise take B as another
// digit. Case names become test name suffixes, so they must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    , CalendarName,
    testing::Values(
        NameCase{"google", "BEGIN:VCALENDAR\r\nX-WR-CALNAME:Lessons\r\nBEGIN:VEVENT\r\n",
                 "Lessons"},
        NameCase{"escaped", "BEGIN:VCALENDAR\nX-WR-CALNAME:Piano\\, Studio A\\nRoom 2\n",
                 "Piano, Studio A Room 2"},
        NameCase{"folded", "BEGIN:VCALENDAR\r\nX-WR-CALNAME:Anna's\r\n  Lessons\r\n",
                 "Anna's Lessons"},
        NameCase{"with_parameter", "BEGIN:VCALENDAR\r\nX-WR-CALNAME;VALUE=TEXT:Schule\r\n",
                 "Schule"},
        NameCase{"not_a_prefix", "BEGIN:VCALENDAR\r\nX-WR-CALNAMES:Other\r\n", std::nullopt},
        NameCase{"empty", "BEGIN:VCALENDAR\r\nX-WR-CALNAME: \r\n", std::nullopt},
        NameCase{"controls",
                 "BEGIN:VCALENDAR\r\nX-WR-CALNAME:A\x07"
                 "B\r\n",
                 "A B"},
        NameCase{"inside_an_event_is_not_the_calendars",
                 "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nX-WR-CALNAME:Event\r\nEND:VEVENT\r\n",
                 std::nullopt},
        NameCase{"none", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n", std::nullopt}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(CalendarNameLength, isCappedAtATitlesLength) {
    // The input must stay longer than limits::titleCharacters for the equality to show a cut.
    const QByteArray text = "BEGIN:VCALENDAR\r\nX-WR-CALNAME:" + QByteArray(5000, 'x') + "\r\n";
    EXPECT_EQ(icsCalendarName(text)->size(), limits::titleCharacters);
}

} // namespace
} // namespace tavrin
