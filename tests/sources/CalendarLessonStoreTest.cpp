/*
 * Runs CalendarLessonStore against a fake calendar, a settable clock and a log in a temporary
 * folder. A load goes from the access check through one query for the current day to the parser,
 * then to sorted lessons and log lines. The tests prepare the fake through a pointer shared with
 * the store, load, and then inspect the result, the calls the fake recorded and the log.
 * Parametrised cases cover access and the day's bounds, including clock changes.
 */
#include "sources/CalendarLessonStore.h"

#include "TestEnvironment.h"
#include "model/SettableDateProvider.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

using Status = CalendarEventStore::AuthorizationStatus;
using test::at;

// Answers from public fields that a test sets before loading, and records the calls it gets. Left
// alone, it grants access and returns an empty calendar.
class FakeCalendarEventStore final : public CalendarEventStore {
public:
    Status status = Status::fullAccess;
    // A default-constructed expected holds success, so a prompt is granted unless a test stores an
    // error here.
    std::expected<void, Error> answer;
    EventsResult result = QList<Event>{};
    int requests = 0;
    QList<std::pair<Date, Date>> windows;

    Status authorizationStatus() const override { return status; }
    // Leaves status as it is, even when access is granted. The store therefore has to go on from
    // the answer itself; waiting for the status to change would fail the granted case.
    QCoro::Task<std::expected<void, Error>> requestFullAccess() override {
        ++requests;
        // A copy: GCC 12 moves a member named in co_return.
        std::expected<void, Error> copy = answer;
        // The stored answer must outlive the call, since one test loads twice and expects the same
        // error both times.
        co_return copy;
    }
    // The bounds are recorded but not applied, so the events a test supplies come back whatever
    // their dates.
    QCoro::Task<EventsResult> events(Date start, Date end) override {
        windows.append({start, end});
        co_return result;
    }
};

// Members are built in the order written and destroyed in reverse. The store must come last
// because it takes the others, and logFolder must precede the logger that writes into it.
class CalendarLessonStoreTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeCalendarEventStore> events = std::make_shared<FakeCalendarEventStore>();
    std::shared_ptr<SettableDateProvider> clock =
        std::make_shared<SettableDateProvider>(at(2026, 3, 2, 10, 0));
    QTemporaryDir logFolder;
    std::shared_ptr<DebugLogService> logger = std::make_shared<DebugLogService>(logFolder.path());
    CalendarLessonStore store{events, clock, CalendarLessonParser(PlatformProfile::defaults()),
                              QTimeZone("Europe/Berlin"), logger};

    // Blocks until the coroutine has finished, so the tests can read as plain sequential code.
    LessonsResult load() { return QCoro::waitFor(store.lessonsForToday()); }

    // The log's messages without their time stamps.
    QStringList messages() const {
        // Cuts each line at its first space, which works as long as the time stamp contains none.
        QStringList found;
        for (const QString& line : logger->latestLines())
            found.append(line.section(QLatin1Char(' '), 1));
        return found;
    }
};

struct AccessCase {
    const char* name;
    Status status;
    std::expected<void, Error> answer;
    bool succeeds;
    int requests;
    std::optional<Error> error;
};

void PrintTo(const AccessCase& c, std::ostream* os) {
    *os << c.name;
}

// Has to stand above accessCases, which copies it during initialisation.
const Error promptError(QStringLiteral("The prompt failed."));

// With full access the prompt is set to fail but is expected 0 times, so a needless request would
// show up in the count and the result.
const AccessCase accessCases[] = {
    {"full_access", Status::fullAccess, std::unexpected(promptError), true, 0, {}},
    {"not_determined_granted", Status::notDetermined, {}, true, 1, {}},
    {"not_determined_prompt_error", Status::notDetermined, std::unexpected(promptError), false, 1,
     promptError},
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class CalendarAccessCases : public CalendarLessonStoreTest,
                            public ::testing::WithParamInterface<AccessCase> {};

TEST_P(CalendarAccessCases, followsTheAuthorisationStatus) {
    const AccessCase& c = GetParam();
    events->status = c.status;
    events->answer = c.answer;
    const LessonsResult result = load();
    EXPECT_EQ(result.has_value(), c.succeeds);
    EXPECT_EQ(events->requests, c.requests);
    // A refused prompt ends the load early: the calendar is not queried and nothing is logged.
    if (c.error) {
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), *c.error);
        EXPECT_TRUE(events->windows.isEmpty());
        EXPECT_TRUE(logger->latestLines().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(AllStatuses, CalendarAccessCases, ::testing::ValuesIn(accessCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed prompt is not remembered: two loads make two requests. Once the status is full access,
// the third load succeeds with the count still at 2, although the fake's answer is still an error.
TEST_F(CalendarLessonStoreTest, asksOnEveryLoadUntilTheStoreHasFullAccess) {
    events->status = Status::notDetermined;
    events->answer = std::unexpected(promptError);
    EXPECT_EQ(load().error(), promptError);
    EXPECT_EQ(load().error(), promptError);
    EXPECT_EQ(events->requests, 2);
    events->status = Status::fullAccess;
    EXPECT_TRUE(load().has_value());
    EXPECT_EQ(events->requests, 2);
}

// Of four events the all-day one is dropped before counting, hence rawEvents=3, and "Lunch" is
// refused by the parser, hence parsedLessons=2. "Night owl" began at 23:30 the day before and runs
// past midnight; it keeps its real start and so sorts first.
TEST_F(CalendarLessonStoreTest, parsesTodaysTimedEventsAndLogsThem) {
    const Date nine = at(2026, 3, 2, 9, 0);
    const Date lateYesterday = at(2026, 3, 1, 23, 30);
    events->result = QList<CalendarEventStore::Event>{
        {"Zoom all day", at(2026, 3, 2, 0, 0), at(2026, 3, 3, 0, 0), {}, {}, {}, true, {}},
        {"Zoom - Anna (CN)", nine, nine + 3600, {}, {}, {}, false, {}},
        {"Lunch", nine + 10800, nine + 12600, {}, {}, {}, false, {}},
        {"Night owl", lateYesterday, lateYesterday + 3600, {}, {}, {}, false, {}},
    };
    const LessonsResult lessons = load();
    ASSERT_TRUE(lessons);
    ASSERT_EQ(lessons->size(), 2);
    EXPECT_EQ(lessons->at(0).studentName, "Night owl");
    EXPECT_EQ(lessons->at(0).startTime, lateYesterday);
    EXPECT_EQ(lessons->at(1).studentName, "Anna");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(events->windows,
              (QList<std::pair<Date, Date>>{{at(2026, 3, 2, 0, 0), at(2026, 3, 3, 0, 0)}}));
    // The log uses UTC, so midnight in Berlin appears as 23:00 the day before. Lesson ends follow
    // the shortened duration: 22:30 plus 3000 seconds is 23:20, not 23:30.
    EXPECT_EQ(
        messages(),
        (QStringList{"calendar events loaded rawEvents=3 parsedLessons=2 windowStart=2026-03-01 "
                     "23:00:00 +0000 windowEnd=2026-03-02 23:00:00 +0000 timezone=Europe/Berlin",
                     "calendar lesson student=\"Night owl\" platform=\"Online Lesson\" "
                     "start=2026-03-01 22:30:00 +0000 end=2026-03-01 23:20:00 +0000 duration=3000",
                     "calendar lesson student=\"Anna\" platform=\"Zoom\" start=2026-03-02 08:00:00 "
                     "+0000 end=2026-03-02 08:50:00 +0000 duration=3000"}));
}

// readToday() reports events in calendar order, refused ones included, but lessons by start. Maria
// at 9:10 is listed before Bea at 9:00, so the two lessons swap places.
TEST_F(CalendarLessonStoreTest, explainsEveryEventWithTheLessonItMade) {
    const Date nine = at(2026, 3, 2, 9, 0);
    events->result = QList<CalendarEventStore::Event>{
        {"Zoom all day", at(2026, 3, 2, 0, 0), at(2026, 3, 3, 0, 0), {}, {}, {}, true, {}},
        {"Maria", nine + 600, nine + 2400, {}, {}, {}, false, {}},
        {"Zoom Bea", nine, nine + 1800, {}, {}, {}, false, {}},
    };
    const auto reading = QCoro::waitFor(store.readToday());
    ASSERT_TRUE(reading);
    ASSERT_EQ(reading->events.size(), 3);
    EXPECT_EQ(reading->events[0].reason, "all-day event");
    EXPECT_FALSE(reading->events[0].lesson);
    ASSERT_TRUE(reading->events[1].lesson);
    ASSERT_EQ(reading->lessons.size(), 2);
    EXPECT_EQ(reading->lessons[0], *reading->events[2].lesson);
    EXPECT_EQ(reading->lessons[1], *reading->events[1].lesson);
}

struct DayCase {
    const char* name;
    Date now;
    Date start;
    // Expected length of the window, which is not 24 on days when the clocks change.
    double hours;
};

void PrintTo(const DayCase& c, std::ostream* os) {
    *os << c.name;
}

class CalendarDayCases : public CalendarLessonStoreTest,
                         public ::testing::WithParamInterface<DayCase> {};

// The clock is moved after the store was built, so the day has to be worked out at load time.
TEST_P(CalendarDayCases, windowIsTheCalendarDay) {
    const DayCase& c = GetParam();
    clock->set(c.now);
    ASSERT_TRUE(load());
    ASSERT_EQ(events->windows.size(), 1);
    EXPECT_EQ(events->windows[0].first, c.start);
    EXPECT_DOUBLE_EQ(events->windows[0].second - events->windows[0].first, c.hours * 3600);
    EXPECT_TRUE(messages().front().endsWith("timezone=Europe/Berlin"));
    EXPECT_TRUE(
        messages().front().startsWith("calendar events loaded rawEvents=0 parsedLessons=0"));
}

// Must precede dayCases, whose rows use it. Adding a flat 24 hours to midnight would overshoot to
// 01:00 on 30 March and stop at 23:00 on 25 October.
const QTimeZone berlin("Europe/Berlin");
const DayCase dayCases[] = {
    {"ordinary_day", at(2026, 3, 2, 23, 59, 59, berlin), at(2026, 3, 2, 0, 0, 0, berlin), 24},
    {"spring_forward", at(2026, 3, 29, 12, 0, 0, berlin), at(2026, 3, 29, 0, 0, 0, berlin), 23},
    {"fall_back", at(2026, 10, 25, 1, 0, 0, berlin), at(2026, 10, 25, 0, 0, 0, berlin), 25},
    {"midnight", at(2026, 3, 3, 0, 0, 0, berlin), at(2026, 3, 3, 0, 0, 0, berlin), 24},
};

INSTANTIATE_TEST_SUITE_P(Days, CalendarDayCases, ::testing::ValuesIn(dayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Access is granted by default, so this error comes from reading the events and must arrive with
// its text unchanged.
TEST_F(CalendarLessonStoreTest, passesTheEventStoreErrorOn) {
    events->result = std::unexpected(Error(QStringLiteral("Could not read the calendar x.")));
    EXPECT_EQ(load().error().localizedDescription(), "Could not read the calendar x.");
}

} // namespace
} // namespace tavrin
