/*
 * Expands calendar fixtures through IcsCalendarEventStore and compares the occurrences that fall
 * on one day with exact expected strings. A table row names a fixture and a date; the date becomes
 * a Berlin day window, the store reads the fixture for that window, and the parameterised test
 * checks both the described events and the log the read left behind. Two standalone tests build
 * their own stores for what the table does not cover: a viewer in a zone other than Berlin, and
 * event fields that the described strings leave out.
 */
#include "CalendarFixture.h"

#include "model/SettableDateProvider.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

// One row reads one fixture for one day, so a fixture with several behaviours appears in several
// rows. The clock-change rows show the rule for local times. "Gap daily" falls at 02:30 in Berlin,
// which does not exist on 29 March 2026; it moves to 01:30Z, which is 03:30 summer time, and
// returns to 00:30Z, 02:30 local, the day after. In the autumn fold, 02:30 occurs twice and the
// first one, 00:30Z, is expected.
struct RecurrenceCase {
    // Also becomes the last part of the test's name, so it has to be unique in the table and hold
    // only letters, digits and underscores; GoogleTest rejects other names when it registers the
    // tests.
    const char* name;
    const char* fixture;
    // The calendar date in Berlin, not in UTC. In winter that day starts at 23:00Z on the date
    // before, which is why an all-day event of 2 March is expected from 2026-03-01T23:00Z to
    // 2026-03-02T23:00Z.
    int year, month, day;
    // Each string is the title, start and end in UTC, with "all-day" added for such events; an
    // empty list means that the day must have none. Order counts, and it is not order of start: in
    // the zero-length row 09:00Z on 2 March stands before 23:00Z on 1 March. Occurrences are not
    // cut to the day, so "Night owl", 22:30Z to 23:30Z, is listed whole on both days it touches. A
    // series keeps its wall time: "Rob" is at 08:00Z in March and 07:00Z in July, 09:00 in Berlin
    // both times.
    QStringList expected;
    // A fragment every warning-free fixture lacks and this one's log must hold.
    QString logged;
};

// GoogleTest finds this overload through the namespace of the argument, so it must stay beside the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const RecurrenceCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const RecurrenceCase recurrenceCases[] = {
    {"weekly_series", "weekly.ics", 2026, 3, 2, {"Zoom - Anna (CN) 2026-03-02T08:00:00.000Z 2026-03-02T08:30:00.000Z"}, {}},
    {"weekly_series_other_weekday", "weekly.ics", 2026, 3, 3, {}, {}},
    {"rule_with_repeated_name", "rrule_repeated_name.ics", 2026, 3, 2, {"Vera 2026-03-02T08:00:00.000Z 2026-03-02T08:30:00.000Z",
      "Walt 2026-03-02T10:00:00.000Z 2026-03-02T10:30:00.000Z"}, {}},
    {"rule_with_repeated_name_goes_on", "rrule_repeated_name.ics", 2026, 3, 3, {"Walt 2026-03-03T10:00:00.000Z 2026-03-03T10:30:00.000Z"}, {}},
    {"rule_with_repeated_name_counts", "rrule_repeated_name.ics", 2026, 3, 4, {}, {}},
    {"zero_length_on_its_day", "zero_length.ics", 2026, 3, 2, {"Start equals end 2026-03-02T09:00:00.000Z 2026-03-02T09:00:00.000Z",
      "No end at midnight 2026-03-01T23:00:00.000Z 2026-03-01T23:00:00.000Z", "Weekly instant 2026-03-02T12:00:00.000Z 2026-03-02T12:00:00.000Z",
      "Date without end 2026-03-01T23:00:00.000Z 2026-03-02T23:00:00.000Z all-day"}, {}},
    {"zero_length_not_on_the_day_after", "zero_length.ics", 2026, 3, 3, {}, {}},
    {"exdate_removes_occurrence", "exdate.ics", 2026, 3, 2, {}, {}},
    {"exdate_keeps_others", "exdate.ics", 2026, 3, 9, {"Bea 2026-03-09T09:00:00.000Z 2026-03-09T09:45:00.000Z"}, {}},
    {"exdate_second_value", "exdate.ics", 2026, 3, 16, {}, {}},
    {"override_moves_within_day", "override.ics", 2026, 3, 2, {"Carl moved 2026-03-02T14:00:00.000Z 2026-03-02T14:30:00.000Z"}, {}},
    {"override_leaves_original_day", "override.ics", 2026, 3, 9, {}, {}},
    {"override_arrives_on_new_day", "override.ics", 2026, 3, 10, {"Carl to Tuesday 2026-03-10T10:00:00.000Z 2026-03-10T10:30:00.000Z"}, {}},
    {"override_series_goes_on", "override.ics", 2026, 3, 16, {"Carl 2026-03-16T08:00:00.000Z 2026-03-16T08:30:00.000Z"}, {}},
    {"rdate_start", "rdate.ics", 2026, 2, 23, {"Dora 2026-02-23T13:00:00.000Z 2026-02-23T13:30:00.000Z"}, {}},
    {"rdate_list", "rdate.ics", 2026, 3, 3, {"Dora 2026-03-03T15:00:00.000Z 2026-03-03T15:30:00.000Z"}, {}},
    {"rdate_period", "rdate.ics", 2026, 3, 4, {"Dora 2026-03-04T07:00:00.000Z 2026-03-04T08:00:00.000Z"}, {}},
    {"embedded_vtimezone", "tz_embedded.ics", 2026, 3, 2, {"Eve 2026-03-02T13:00:00.000Z 2026-03-02T13:30:00.000Z"}, {}},
    {"zone_from_1601_in_winter", "tz_outlook_1601.ics", 2026, 3, 2, {"Old series 2026-03-02T09:00:00.000Z 2026-03-02T09:30:00.000Z"}, {}},
    {"zone_from_1601_in_summer", "tz_outlook_1601.ics", 2026, 6, 29, {"Old series 2026-06-29T08:00:00.000Z 2026-06-29T08:30:00.000Z"}, {}},
    {"zone_from_1601_after_fall_back", "tz_outlook_1601.ics", 2026, 10, 26, {"Old series 2026-10-26T09:00:00.000Z 2026-10-26T09:30:00.000Z"}, {}},
    {"zone_from_1601_gap", "tz_outlook_1601.ics", 2026, 3, 29, {"In the gap 2026-03-29T01:30:00.000Z 2026-03-29T02:00:00.000Z"}, {}},
    {"windows_zone_name", "tz_windows.ics", 2026, 3, 2, {"Finn 2026-03-02T08:00:00.000Z 2026-03-02T08:30:00.000Z"}, {}},
    {"iana_name_without_vtimezone", "tz_iana.ics", 2026, 3, 2, {"Gus 2026-03-02T09:00:00.000Z 2026-03-02T09:30:00.000Z"}, {}},
    {"library_prefixed_iana_name", "tz_prefixed.ics", 2026, 3, 2, {"Hana 2026-03-02T09:00:00.000Z 2026-03-02T09:30:00.000Z"}, {}},
    {"utc_and_floating", "utc_floating.ics", 2026, 3, 2, {"Ida 2026-03-02T08:00:00.000Z 2026-03-02T08:30:00.000Z",
      "Jon 2026-03-02T10:00:00.000Z 2026-03-02T10:30:00.000Z"}, {}},
    {"all_day_first_day", "allday.ics", 2026, 3, 2, {"Zoom holiday 2026-03-01T23:00:00.000Z 2026-03-03T23:00:00.000Z all-day", "Birthday 2026-03-01T23:00:00.000Z 2026-03-02T23:00:00.000Z all-day"}, {}},
    {"all_day_second_day", "allday.ics", 2026, 3, 3, {"Zoom holiday 2026-03-01T23:00:00.000Z 2026-03-03T23:00:00.000Z all-day"}, {}},
    {"all_day_ends_on_time", "allday.ics", 2026, 3, 4, {}, {}},
    {"duration_instead_of_dtend", "duration.ics", 2026, 3, 2, {"Kim 2026-03-02T11:00:00.000Z 2026-03-02T11:45:00.000Z",
      "Kim weekly 2026-03-02T12:00:00.000Z 2026-03-02T13:00:00.000Z"}, {}},
    {"count_ends_series", "duration.ics", 2026, 3, 16, {}, {}},
    {"crossing_midnight_evening", "midnight.ics", 2026, 3, 1, {"Night owl 2026-03-01T22:30:00.000Z 2026-03-01T23:30:00.000Z"}, {}},
    {"crossing_midnight_morning", "midnight.ics", 2026, 3, 2, {"Night owl 2026-03-01T22:30:00.000Z 2026-03-01T23:30:00.000Z"}, {}},
    {"dst_gap_moves_forward", "dst_gap.ics", 2026, 3, 29, {"Gap single 2026-03-29T01:30:00.000Z 2026-03-29T02:00:00.000Z",
      "Gap daily 2026-03-29T01:30:00.000Z 2026-03-29T02:15:00.000Z"}, {}},
    {"dst_gap_sub_daily_once_per_instant", "dst_gap_hourly.ics", 2026, 3, 29, {"Every hour 2026-03-28T23:30:00.000Z 2026-03-28T23:45:00.000Z",
      "Every hour 2026-03-29T00:30:00.000Z 2026-03-29T00:45:00.000Z", "Every hour 2026-03-29T01:30:00.000Z 2026-03-29T01:45:00.000Z",
      "Every hour 2026-03-29T02:30:00.000Z 2026-03-29T02:45:00.000Z", "Every half hour 2026-03-29T00:30:00.000Z 2026-03-29T00:40:00.000Z",
      "Every half hour 2026-03-29T01:00:00.000Z 2026-03-29T01:10:00.000Z", "Every half hour 2026-03-29T01:30:00.000Z 2026-03-29T01:40:00.000Z",
      "Every half hour 2026-03-29T02:00:00.000Z 2026-03-29T02:10:00.000Z"}, {}},
    {"dst_after_gap", "dst_gap.ics", 2026, 3, 30, {"Gap daily 2026-03-30T00:30:00.000Z 2026-03-30T01:15:00.000Z"}, {}},
    {"dst_fold_first_occurrence", "dst_fold.ics", 2026, 10, 25, {"Fold single 2026-10-25T00:30:00.000Z 2026-10-25T02:30:00.000Z"}, {}},
    {"unknown_zone_read_locally", "unknown_tz.ics", 2026, 3, 2, {"Lea 2026-03-02T08:00:00.000Z 2026-03-02T08:30:00.000Z"}, "Mars/Olympus"},
    {"malformed_events_skipped", "malformed.ics", 2026, 3, 2, {"Mia 2026-03-02T09:00:00.000Z 2026-03-02T09:30:00.000Z"}, "uid=\"bad-1\""},
    {"events_without_vcalendar", "bare_events.ics", 2026, 3, 2, {"Xena 2026-03-02T09:00:00.000Z 2026-03-02T09:30:00.000Z",
      "Yuri 2026-03-02T10:00:00.000Z 2026-03-02T10:30:00.000Z"}, "calendar components without VCALENDAR read line=1"},
    {"concatenated_calendars", "concatenated.ics", 2026, 3, 2, {"Ned 2026-03-02T09:00:00.000Z 2026-03-02T09:30:00.000Z",
      "Ola 2026-03-02T10:00:00.000Z 2026-03-02T10:30:00.000Z"}, {}},
    {"until_inclusive_in_utc", "until.ics", 2026, 3, 2, {"Pia 2026-03-02T08:00:00.000Z 2026-03-02T08:30:00.000Z"}, {}},
    {"until_ends_series", "until.ics", 2026, 3, 9, {}, {}},
    {"count_last_occurrences", "count.ics", 2026, 3, 4, {"Tess 2026-03-04T07:00:00.000Z 2026-03-04T07:30:00.000Z",
      "Uma 2026-03-04T18:00:00.000Z 2026-03-04T18:30:00.000Z"}, {}},
    {"count_ends_both_series", "count.ics", 2026, 3, 9, {}, {}},
    {"count_ends_interval_series", "count.ics", 2026, 3, 7, {}, {}},
    {"old_series_off_cycle", "long_series.ics", 2026, 3, 2, {"Rob 2026-03-02T08:00:00.000Z 2026-03-02T08:30:00.000Z"}, {}},
    {"old_series_on_cycle", "long_series.ics", 2026, 3, 3, {"Quinn 2026-03-03T16:00:00.000Z 2026-03-03T16:30:00.000Z"}, {}},
    {"series_keeps_wall_time_in_summer", "long_series.ics", 2026, 7, 8, {"Rob 2026-07-08T07:00:00.000Z 2026-07-08T07:30:00.000Z"}, {}},
    {"old_series_in_summer", "long_series.ics", 2026, 7, 7, {"Quinn 2026-07-07T15:00:00.000Z 2026-07-07T15:30:00.000Z"}, {}},
    {"week_number_every_day_of_it", "week_numbers.ics", 2026, 1, 1, {"First week 2026-01-01T08:00:00.000Z 2026-01-01T08:30:00.000Z"}, {}},
    {"week_number_across_new_year", "week_numbers.ics", 2027, 1, 4, {"First week 2027-01-04T08:00:00.000Z 2027-01-04T08:30:00.000Z"}, {}},
    {"week_number_last_day", "week_numbers.ics", 2027, 1, 10, {"First week 2027-01-10T08:00:00.000Z 2027-01-10T08:30:00.000Z"}, {}},
    {"week_number_after_the_week", "week_numbers.ics", 2027, 1, 11, {}, {}},
    {"week_number_not_week_53", "week_numbers.ics", 2026, 12, 31, {}, {}},
    {"zone_named_by_its_vtimezone", "tz_named_outlook.ics", 2026, 3, 2, {"Nora 2026-03-02T14:00:00.000Z 2026-03-02T14:30:00.000Z",
      "Omar 2026-03-02T15:00:00.000Z 2026-03-02T15:30:00.000Z"}, {}},
    {"sub_daily_phase_and_counts", "recurrence_wild.ics", 2026, 3, 2, {"Every seven hours 2026-03-02T00:00:00.000Z 2026-03-02T00:30:00.000Z",
      "Every seven hours 2026-03-02T07:00:00.000Z 2026-03-02T07:30:00.000Z", "Every seven hours 2026-03-02T14:00:00.000Z 2026-03-02T14:30:00.000Z",
      "Every seven hours 2026-03-02T21:00:00.000Z 2026-03-02T21:30:00.000Z", "Counted for centuries 2026-03-02T06:00:00.000Z 2026-03-02T06:30:00.000Z", "Counted for centuries 2026-03-02T18:00:00.000Z 2026-03-02T18:30:00.000Z"},
      "recurrence not expanded to the day rule=\"FREQ=HOURLY;COUNT=500000;BYMINUTE=0\""},
    {"broken_structure_keeps_good_events", "structure_broken.ics", 2026, 3, 2, {"Pablo 2026-03-02T08:00:00.000Z 2026-03-02T08:30:00.000Z",
      "Quinn 2026-03-02T09:00:00.000Z 2026-03-02T09:30:00.000Z", "Rosa 2026-03-02T11:00:00.000Z 2026-03-02T11:30:00.000Z",
      "Sam 2026-03-02T12:00:00.000Z 2026-03-02T12:30:00.000Z"}, "event skipped line=18 reason=\"a BEGIN:VEVENT inside it\""},
    {"impossible_dates_skipped", "impossible_dates.ics", 2026, 3, 2, {"Tina 2026-03-02T11:00:00.000Z 2026-03-02T11:30:00.000Z"},
      "uid=\"february-30\" reason=\"impossible date in DTSTART\""},
    {"wild_zones_versions_cancellations", "beyond_rfc.ics", 2026, 3, 2, {"Uma 2026-03-02T14:00:00.000Z 2026-03-02T14:30:00.000Z",
      "Vera 2026-03-02T10:00:00.000Z 2026-03-02T10:30:00.000Z", "Will 2026-03-02T13:00:00.000Z 2026-03-02T13:30:00.000Z"}, {}},
    {"series_before_its_changes", "beyond_rfc.ics", 2026, 2, 23, {"Yara 2026-02-23T16:00:00.000Z 2026-02-23T16:30:00.000Z"}, {}},
    {"this_and_future_override", "beyond_rfc.ics", 2026, 3, 9, {"Yara later 2026-03-09T17:00:00.000Z 2026-03-09T17:45:00.000Z"}, {}},
    {"override_of_no_series_with_dates", "override_alone.ics", 2026, 3, 2, {"Zoe 2026-03-02T08:00:00.000Z 2026-03-02T08:30:00.000Z"}, {}},
    {"override_of_no_series_its_dates", "override_alone.ics", 2026, 3, 9, {"Zoe 2026-03-09T08:00:00.000Z 2026-03-09T08:30:00.000Z"}, {}},
    {"override_of_no_series_overridden", "override_alone.ics", 2026, 3, 4, {"Zoe moved 2026-03-04T14:00:00.000Z 2026-03-04T14:30:00.000Z"}, {}},
    {"override_of_no_series_between", "override_alone.ics", 2026, 3, 3, {}, {}},
    {"this_and_future_moves_later_ones", "beyond_rfc.ics", 2026, 3, 16, {"Yara later 2026-03-16T17:00:00.000Z 2026-03-16T17:45:00.000Z"}, {}},
};
// clang-format on

class IcsRecurrenceCases : public ::testing::TestWithParam<RecurrenceCase> {};

// Events and log are checked in the same run, so a row fails when the right occurrences come with
// an unexpected warning as well as when an occurrence is wrong.
TEST_P(IcsRecurrenceCases, expandsTheDay) {
    const RecurrenceCase& c = GetParam();
    // Declared first so that it is destroyed last: the directory is removed by its destructor,
    // after the logger and the store that were given it have gone out of scope here.
    QTemporaryDir logFolder;
    auto logger = std::make_shared<DebugLogService>(logFolder.path());
    // Serves twice, as the interval to read and, through its start, as the date the store is told
    // it is.
    const IcsWindow window = berlinDay(c.year, c.month, c.day);
    // The sources come from a callback, not a fixed list. It captures c by reference, which is
    // sound because the parameter outlives the test body. The date provider is set to the start of
    // the tested day, so the date on which the tests are run does not enter through it.
    IcsCalendarEventStore store([&] { return QStringList{calendarFixture(c.fixture)}; },
                                berlinZone(), std::make_shared<SettableDateProvider>(window.start),
                                logger);
    // waitFor runs a local event loop until the coroutine finishes, so the rest of the test can be
    // written as plain sequential code.
    const auto events = QCoro::waitFor(store.events(window.start, window.end));
    // Must be an ASSERT: the next check dereferences the result, which is undefined when it holds
    // an error.
    ASSERT_TRUE(events) << events.error().localizedDescription().toStdString();
    EXPECT_EQ(describe(*events), c.expected);
    // Taken only after the read has finished, so that lines written while the events were expanded
    // are included.
    const QString log = logger->latestLines().join(QLatin1Char('\n'));
    // An empty fragment is a strict demand, not a skipped check: the log must then have no text at
    // all, so a new message on an ordinary read would fail those rows. With a fragment given,
    // other lines may stand beside it.
    if (c.logged.isEmpty())
        EXPECT_TRUE(log.isEmpty()) << log.toStdString();
    else
        EXPECT_TRUE(log.contains(c.logged)) << log.toStdString();
}

// The generator turns the row's name into the test's name, as in
// Fixtures/IcsRecurrenceCases.expandsTheDay/weekly_series, which can be used in a filter to run
// one row.
INSTANTIATE_TEST_SUITE_P(Fixtures, IcsRecurrenceCases, ::testing::ValuesIn(recurrenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The offsets lie 25 hours apart, so a search that reached only one day around the viewer's date
// would miss the event. Its start, 10:00Z on 2 March, is 23:00 on 1 March in Niue but 00:00 on 3
// March in Kiritimati.
TEST(IcsRecurrence, keepsEventsOfZonesMoreThanADayFromTheViewer) {
    // 23:00 in Pacific/Niue (UTC-11) is 00:00 two calendar days later in Pacific/Kiritimati
    // (UTC+14).
    const QTimeZone kiritimati("Pacific/Kiritimati");
    // Noon keeps the chosen moment well away from either midnight of 3 March. The local day begins
    // at 10:00Z on 2 March, exactly when the expected event starts, so the test also depends on
    // the start of the interval being included.
    const auto [start, end] =
        CalendarLessonStore::todayInterval(at(2026, 3, 3, 12, 0, 0, kiritimati), kiritimati);
    QTemporaryDir logFolder;
    // Kiritimati is passed as the viewer's zone here, where the table's test passes Berlin; the
    // interval and the zone have to agree.
    IcsCalendarEventStore store([] { return QStringList{calendarFixture("far_zones.ics")}; },
                                kiritimati, std::make_shared<SettableDateProvider>(start),
                                std::make_shared<DebugLogService>(logFolder.path()));
    const auto events = QCoro::waitFor(store.events(start, end));
    ASSERT_TRUE(events);
    EXPECT_EQ(describe(*events),
              QStringList{"Zane 2026-03-02T10:00:00.000Z 2026-03-02T10:30:00.000Z"});
}

// Covers fields that the described strings of the table never show, so a mistake in reading them
// would leave those rows passing.
TEST(IcsRecurrence, carriesTitleLocationNotesAndLink) {
    const IcsWindow window = berlinDay(2026, 3, 2);
    QTemporaryDir logFolder;
    IcsCalendarEventStore store([] { return QStringList{calendarFixture("weekly.ics")}; },
                                berlinZone(), std::make_shared<SettableDateProvider>(window.start),
                                std::make_shared<DebugLogService>(logFolder.path()));
    const auto events = QCoro::waitFor(store.events(window.start, window.end));
    ASSERT_TRUE(events);
    // Stops the test on an empty list, where front() would be undefined, and shows that the series
    // gives one occurrence on this day.
    ASSERT_EQ(events->size(), 1);
    const CalendarEventStore::Event& event = events->front();
    // Location and link are compared separately because both are addresses here, and a mix-up of
    // the two would otherwise go unnoticed.
    EXPECT_EQ(event.location, "https://zoom.us/j/1");
    // iCalendar text writes a line break as a backslash and an n. The real newline expected here
    // shows that the escape is decoded.
    EXPECT_EQ(event.notes, "Line one\nLine two");
    EXPECT_EQ(event.url, QUrl("https://example.com/lesson"));
    EXPECT_FALSE(event.isAllDay);
}

} // namespace
} // namespace tavrin
