/*
 * Checks how lessons become an ordered, shortened list with status texts, badges and times, and
 * when that content next changes. Lessons are placed at offsets from one fixed noon, which is also
 * passed in as the current time, so results don't depend on the real clock. Tables of cases drive
 * the parameterised tests, and the plain tests cover ordering, fallback and badges. The last suite
 * compares the predicted change instant with the content sampled around it.
 */
#include "TestEnvironment.h"
#include "TestLessons.h"

#include "ui/tray/ScheduleSelection.h"

#include <gtest/gtest.h>

// Sits outside the namespaces because GoogleTest finds it by argument-dependent lookup, which
// searches the namespace of QString. Failures then show quoted text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tavrin {
namespace {

using namespace ScheduleSelection;

Date noonDate() {
    return test::at(2026, 3, 2, 12, 0);
}

// Offsets and durations are in seconds and a negative offset is in the past: -600 with the default
// 1800 started at 11:50 and ends at 12:20.
Lesson lessonAt(const QString& name, double startFromNoon, double duration = 1800) {
    return test::makeLesson(name, TeachingPlatform::zoom, noonDate() + startFromNoon, duration);
}

QStringList names(const QList<Lesson>& lessons) {
    QStringList result;
    for (const Lesson& lesson : lessons)
        result << lesson.studentName;
    return result;
}

struct StatusCase {
    const char* name;
    double startFromNow;
    double duration;
    const char* text;
    LessonStatus status;
};

void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << c.name;
}

// Time left is cut down, not rounded: 3599 s gives 59 minutes and 59.9 s gives 59 seconds. A
// lesson includes its start instant but not its end: -1799 + 1800 leaves one second in progress,
// while -1800 + 1800 leaves none. A zero-length lesson therefore goes straight to completed.
const StatusCase statusCases[] = {
    {"exactly_one_hour", 3600, 1800, "in 1h 0m", LessonStatus::upcoming},
    {"one_second_short_of_an_hour", 3599, 1800, "in 59m", LessonStatus::upcoming},
    {"exactly_one_minute", 60, 1800, "in 1m", LessonStatus::upcoming},
    {"just_under_a_minute", 59.9, 1800, "in 59s", LessonStatus::upcoming},
    {"hours_and_minutes", 3900, 1800, "in 1h 5m", LessonStatus::upcoming},
    {"whole_hours", 7200, 1800, "in 2h 0m", LessonStatus::upcoming},
    {"a_fraction_of_a_second", 0.4, 1800, "in 0s", LessonStatus::upcoming},
    {"at_the_start_instant", 0, 1800, "In progress", LessonStatus::inProgress},
    {"one_second_before_the_end", -1799, 1800, "In progress", LessonStatus::inProgress},
    {"at_the_end_instant", -1800, 1800, "Completed", LessonStatus::completed},
    {"zero_length_at_its_start", 0, 0, "Completed", LessonStatus::completed},
};

class ScheduleStatusText : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ScheduleStatusText, followsTheTimeLeft) {
    const Lesson lesson =
        lessonAt(QStringLiteral("Anna"), GetParam().startFromNow, GetParam().duration);
    EXPECT_EQ(statusText(lesson, noonDate()), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(status(lesson, noonDate()), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScheduleStatusText, ::testing::ValuesIn(statusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Lessons as start offsets from now (in minutes), 30 minutes long, named A, B, C... in order.
struct CompactCase {
    const char* name;
    QList<double> startMinutes;
    // Names expected in the short view, in display order.
    QStringList compact;
    const char* next;
};

void PrintTo(const CompactCase& c, std::ostream* out) {
    *out << c.name;
}

// In the third row A ended 30 minutes ago, B runs for 20 more and C is the first upcoming, so
// those three stay. With no current lesson, the fifth row gives the free place to a second
// upcoming one. Keep the offsets ascending, as the test expects the full view to match the input
// order.
const CompactCase compactCases[] = {
    {"nothing", {}, {}, ""},
    {"three_finished_shows_the_last_two", {-200, -150, -100}, {"B", "C"}, ""},
    {"one_finished_one_current_three_upcoming", {-60, -10, 30, 90, 150}, {"A", "B", "C"}, "C"},
    {"four_upcoming_shows_the_first_two", {10, 60, 120, 180}, {"A", "B"}, "A"},
    {"finished_and_upcoming_shows_the_last_finished_and_two_upcoming",
     {-120, -60, 10, 60, 120},
     {"B", "C", "D"},
     "C"},
    {"only_the_first_of_two_current_lessons", {-20, -10, 60}, {"A", "C"}, "C"},
    {"current_without_upcoming", {-100, -10}, {"A", "B"}, ""},
    {"one_finished_only", {-100}, {"A"}, ""},
};

class CompactSelection : public ::testing::TestWithParam<CompactCase> {};

TEST_P(CompactSelection, showsAtMostThreeLessonsAroundNow) {
    QList<Lesson> lessons;
    // Offsets are in minutes here, while lessonAt takes seconds, hence the factor of 60.
    for (qsizetype i = 0; i < GetParam().startMinutes.size(); ++i)
        lessons << lessonAt(QString(QChar(static_cast<char16_t>(u'A' + i))),
                            GetParam().startMinutes[i] * 60);
    const QList<Lesson> schedule = scheduleLessons(lessons, TeachingAction());

    EXPECT_EQ(names(visibleLessons(schedule, noonDate(), false)), GetParam().compact);
    EXPECT_EQ(names(visibleLessons(schedule, noonDate(), true)), names(lessons));
    const std::optional<Lesson> next = nextLesson(schedule, noonDate());
    EXPECT_EQ(next ? next->studentName : QString(), QString::fromUtf8(GetParam().next));
}

INSTANTIATE_TEST_SUITE_P(Cases, CompactSelection, ::testing::ValuesIn(compactCases),
                         [](const auto& info) { return std::string(info.param.name); });

// First and Second both start at 60 s, so only a stable sort keeps them in input order.
TEST(ScheduleSelection, sortsByStartKeepingTheDriversOrderForEqualStarts) {
    const QList<Lesson> lessons{
        lessonAt(QStringLiteral("Late"), 600), lessonAt(QStringLiteral("First"), 60),
        lessonAt(QStringLiteral("Second"), 60), lessonAt(QStringLiteral("Early"), -600)};
    EXPECT_EQ(names(scheduleLessons(lessons, TeachingAction())),
              (QStringList{"Early", "First", "Second", "Late"}));
}

// The comparison with now is strict: an offset of 0 is already too late, and one millisecond ahead
// is enough.
TEST(ScheduleSelection, aLessonAtItsStartInstantIsNoLongerNext) {
    const QList<Lesson> lessons{lessonAt(QStringLiteral("Now"), 0),
                                lessonAt(QStringLiteral("Later"), 0.001)};
    EXPECT_EQ(nextLesson(lessons, noonDate())->studentName, QStringLiteral("Later"));
}

TEST(ScheduleSelection, withoutLoadedLessonsTheCurrentActionsLessonsAreShownOnceEach) {
    const Lesson current = lessonAt(QStringLiteral("Current"), -60);
    const Lesson next = lessonAt(QStringLiteral("Next"), 600);
    TeachingAction action;
    // The fields are filled against time order, 600 s ahead before 60 s ago, so the expected
    // result shows that the fallback sorts by start too.
    action.lesson = next;
    action.nextLesson = current;
    EXPECT_EQ(names(scheduleLessons({}, action)), (QStringList{"Current", "Next"}));

    // The same lesson in both fields must give one row, not two.
    action.lesson = current;
    action.nextLesson = current;
    EXPECT_EQ(names(scheduleLessons({}, action)), QStringList{"Current"});

    action.lesson.reset();
    action.nextLesson = next;
    EXPECT_EQ(names(scheduleLessons({}, action)), QStringList{"Next"});

    // Loaded lessons win over the action's.
    EXPECT_EQ(names(scheduleLessons({current}, action)), QStringList{"Current"});
}

TEST(ScheduleSelection, contentMarksTheNextAndTheCurrentLesson) {
    const QList<Lesson> lessons{lessonAt(QStringLiteral("Done"), -3600),
                                lessonAt(QStringLiteral("Now"), -600),
                                lessonAt(QStringLiteral("Soon"), 3600)};
    // The C locale is passed in so that the expected time doesn't depend on the machine's
    // settings.
    const Content shown = content(lessons, TeachingAction(), noonDate(), false, QLocale::c());
    ASSERT_EQ(shown.rows.size(), 3);
    EXPECT_FALSE(shown.emptyText);
    EXPECT_EQ(shown.rows[0].badge, std::nullopt);
    EXPECT_EQ(shown.rows[0].status, LessonStatus::completed);
    EXPECT_EQ(shown.rows[1].badge, QStringLiteral("IN PROGRESS"));
    EXPECT_FALSE(shown.rows[1].isNext);
    EXPECT_EQ(shown.rows[2].badge, QStringLiteral("NEXT"));
    EXPECT_TRUE(shown.rows[2].isNext);
    EXPECT_EQ(shown.rows[2].statusText, QStringLiteral("in 1h 0m"));
    // Noon plus 3600 s.
    EXPECT_EQ(shown.rows[2].timeText, QStringLiteral("13:00"));
}

TEST(ScheduleSelection, withNothingToShowItSaysSoInBothModes) {
    for (const bool all : {false, true}) {
        const Content shown = content({}, TeachingAction(), noonDate(), all);
        EXPECT_TRUE(shown.rows.isEmpty());
        EXPECT_EQ(shown.emptyText, QStringLiteral("No lessons in your calendars today"));
    }
}

struct TimeCase {
    const char* locale;
    const char* text;
};

void PrintTo(const TimeCase& c, std::ostream* out) {
    *out << c.locale;
}

class ScheduleTimeText : public ::testing::TestWithParam<TimeCase> {};

// The start has 30 extra seconds, which shows that they are dropped and not rounded up to 9:06.
TEST_P(ScheduleTimeText, usesTheLocalesHourAndMinute) {
    const Date start = test::at(2026, 3, 2, 9, 5, 30);
    EXPECT_EQ(timeText(start, QLocale(QString::fromUtf8(GetParam().locale))),
              QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Locales, ScheduleTimeText,
                         ::testing::Values(TimeCase{"en_US", "9:05 AM"}, TimeCase{"en_GB", "09:05"},
                                           TimeCase{"de_DE", "09:05"}, TimeCase{"C", "09:05"}));

// Lessons as (start, duration) from now, and when the content first may change.
struct ChangeCase {
    const char* name;
    QList<std::pair<double, double>> lessons;
    // Seconds from now, or no value when time alone will not change the content.
    std::optional<double> changeAfter;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

// A countdown changes once the time left drops below the shown unit. 3 * 3600 + 620.5 s is 3h 10m
// 20.5s, so "in 3h 10m" holds for 20.5 s; 59.5 s shows 59 seconds for another 0.5 s. At exactly
// 120 s the text holds only for this instant, hence 0. A running lesson changes at its end, -100 +
// 1800 = 1700. With several lessons the smallest wait wins: 0.25 s comes before the other's end at
// 30 s.
const ChangeCase changeCases[] = {
    {"hours_ahead_steps_at_the_minute", {{3 * 3600 + 620.5, 1800}}, 20.5},
    {"just_over_a_minute_ahead", {{61.5, 1800}}, 1.5},
    {"inside_the_last_minute_every_second", {{59.5, 1800}}, 0.5},
    {"a_whole_number_of_minutes_ahead", {{120, 1800}}, 0},
    {"in_progress_until_its_end", {{-100, 1800}}, 1700},
    {"the_earliest_of_several", {{600.25, 1800}, {-1770, 1800}}, 0.25},
    {"all_completed", {{-3600, 1800}, {-1800, 1800}}, std::nullopt},
};

class ScheduleContentChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ScheduleContentChange, holdsUntilItsChangeAndNotAfter) {
    QList<Lesson> lessons;
    for (const auto& [start, duration] : GetParam().lessons)
        lessons << lessonAt(QStringLiteral("L%1").arg(lessons.size()), start, duration);
    const Date now = noonDate();
    const std::optional<Date> change = contentChangeAt(lessons, now);
    // Must be an ASSERT, since the comparison below dereferences the expected value whenever a
    // change was returned.
    ASSERT_EQ(change.has_value(), GetParam().changeAfter.has_value());
    if (change) {
        EXPECT_DOUBLE_EQ(*change - now, *GetParam().changeAfter);
    }
    const QLocale locale = QLocale::c();
    for (const bool all : {false, true}) {
        const Content atNow = content(lessons, TeachingAction(), now, all, locale);
        // With no change predicted, four hours of unchanged content stand in for "never".
        const double horizon = change ? *change - now : 4 * 3600.0;
        // Quarter seconds are exact in binary, so the steps don't drift. The change instant itself
        // is left out because the cases differ there: a countdown still shows its old text, while
        // a lesson at its end is already completed.
        for (double later = 0.25; later < horizon; later += 0.25)
            ASSERT_EQ(content(lessons, TeachingAction(), now + later, all, locale), atNow)
                << "at +" << later << " s";
        // The change is a real one: half a second later the content differs.
        if (change) {
            // Half a second is enough in the tightest case: 59.5 s ahead changes at 59 s left, and
            // at 58.5 s the text reads 58 seconds.
            EXPECT_NE(content(lessons, TeachingAction(), *change + 0.5, all, locale), atNow);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScheduleContentChange, ::testing::ValuesIn(changeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
