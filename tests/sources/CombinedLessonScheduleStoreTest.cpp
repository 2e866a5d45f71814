#include "sources/CombinedLessonScheduleStore.h"
#include "TestLessons.h"

#include "model/SettableDateProvider.h"
#include "sources/CalendarLessonStore.h"
#include "sources/OutsideInputLimits.h"
#include "sources/StaticLessonScheduleStore.h"

#include "TestEnvironment.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

const Error calendarFailed(QStringLiteral("The calendar server did not answer."));

// A calendar source with a fixed answer that runs a hook while it is being asked.
class FakeCalendarStore final : public LessonScheduleProviding {
public:
    explicit FakeCalendarStore(LessonsResult result)
        : result_(std::move(result)) {}
    std::function<void()> onAsked;

    QCoro::Task<LessonsResult> lessonsForToday() override {
        if (onAsked)
            onAsked();
        co_return result_;
    }

private:
    LessonsResult result_;
};

class FakeManualLessons final : public ManualLessonProviding {
public:
    QList<ManualLessonEntry> entries;
    QList<ManualLessonEntry> manualLessons() const override { return entries; }
};

Lesson calendarLesson(const QString& name, Date start, TeachingPlatform platform, double duration) {
    return test::makeLesson(name, platform, start, duration);
}

ManualLessonEntry manualEntry(const QString& name, Date start, int minutes = 30,
                              TeachingPlatform platform = TeachingPlatform::onlineLesson) {
    return ManualLessonEntry{QUuid::createUuid(), name, platform, start, minutes};
}

// Today is 2 March 2026 in Berlin; the clock reads 09:00.
struct StoreCase {
    const char* name;
    LessonsResult calendar;
    QList<ManualLessonEntry> manual;
    // Expected (name, start, platform, duration) in order, or the expected error.
    std::expected<QList<std::tuple<QString, Date, TeachingPlatform, double>>, Error> expected;
};

using Row = std::tuple<QString, Date, TeachingPlatform, double>;

std::vector<StoreCase> storeCases() {
    const Date ten = test::at(2026, 3, 2, 10, 0);
    const Date eleven = test::at(2026, 3, 2, 11, 0);
    const Date yesterdayEvening = test::at(2026, 3, 1, 18, 0);
    const QString anna = QStringLiteral("Anna");
    const auto zoom = TeachingPlatform::zoom;
    const auto online = TeachingPlatform::onlineLesson;
    const auto annaZoomAtTen = calendarLesson(anna, ten, zoom, 1500);
    return {
        {"manualDuplicateOfCalendarLessonKeepsTheCalendars",
         QList{annaZoomAtTen},
         {manualEntry(anna, ten, 30)},
         QList<Row>{{anna, ten, zoom, 1500}}},
        {"nameDiffersInCaseOnly",
         QList{annaZoomAtTen},
         {manualEntry(QStringLiteral("anna"), ten, 30)},
         QList<Row>{{anna, ten, zoom, 1500}, {QStringLiteral("anna"), ten, online, 1800}}},
        {"nameDiffersInTrailingSpace",
         QList{annaZoomAtTen},
         {manualEntry(QStringLiteral("Anna "), ten, 30)},
         QList<Row>{{anna, ten, zoom, 1500}, {QStringLiteral("Anna "), ten, online, 1800}}},
        {"manualMinutesAreNotShortened",
         QList{calendarLesson(QStringLiteral("Ben"), eleven, zoom, 1500)},
         {manualEntry(anna, ten, 30)},
         QList<Row>{{anna, ten, online, 1800}, {QStringLiteral("Ben"), eleven, zoom, 1500}}},
        {"entryForYesterdayIsLeftOut",
         QList<Lesson>{},
         {manualEntry(anna, yesterdayEvening), manualEntry(QStringLiteral("Ben"), eleven, 45)},
         QList<Row>{{QStringLiteral("Ben"), eleven, online, 2700}}},
        {"calendarFailedWithManualLessonToday",
         std::unexpected(calendarFailed),
         {manualEntry(anna, ten, 60)},
         QList<Row>{{anna, ten, online, 3600}}},
        {"calendarFailedWithDuplicateManualLessons",
         std::unexpected(calendarFailed),
         {manualEntry(anna, eleven, 60), manualEntry(anna, eleven, 30), manualEntry(anna, ten)},
         QList<Row>{{anna, ten, online, 1800}, {anna, eleven, online, 3600}}},
        {"calendarFailedWithoutManualLessonToday",
         std::unexpected(calendarFailed),
         {manualEntry(anna, yesterdayEvening)},
         std::unexpected(calendarFailed)},
        {"sameEventInTwoCalendars",
         QList{annaZoomAtTen, calendarLesson(anna, ten, TeachingPlatform::googleMeet, 3000)},
         {},
         QList<Row>{{anna, ten, zoom, 1500}}},
        {"calendarAndManualLessonsSortedByStart",
         QList{calendarLesson(QStringLiteral("Cleo"), eleven, zoom, 1500)},
         {manualEntry(QStringLiteral("Ben"), eleven + 1800), manualEntry(anna, ten)},
         QList<Row>{{anna, ten, online, 1800},
                    {QStringLiteral("Cleo"), eleven, zoom, 1500},
                    {QStringLiteral("Ben"), eleven + 1800, online, 1800}}},
    };
}

class CombinedLessonScheduleStoreTest : public testing::TestWithParam<StoreCase> {};

TEST_P(CombinedLessonScheduleStoreTest, mergesDeduplicatesAndSorts) {
    const StoreCase& c = GetParam();
    auto manual = std::make_shared<FakeManualLessons>();
    manual->entries = c.manual;
    CombinedLessonScheduleStore store(
        std::make_shared<FakeCalendarStore>(c.calendar), manual,
        std::make_shared<SettableDateProvider>(test::at(2026, 3, 2, 9, 0)),
        QTimeZone("Europe/Berlin"));

    const LessonsResult result = QCoro::waitFor(store.lessonsForToday());

    ASSERT_EQ(result.has_value(), c.expected.has_value());
    if (!result) {
        EXPECT_EQ(result.error(), c.expected.error());
        return;
    }
    QList<Row> rows;
    for (const Lesson& lesson : *result)
        rows.append({lesson.studentName, lesson.startTime, lesson.platform, lesson.duration});
    EXPECT_EQ(rows, *c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CombinedLessonScheduleStoreTest, testing::ValuesIn(storeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CombinedLessonScheduleStore, readsTheManualLessonsBeforeWaitingForTheCalendar) {
    auto manual = std::make_shared<FakeManualLessons>();
    const ManualLessonEntry anna = manualEntry(QStringLiteral("Anna"), test::at(2026, 3, 2, 10, 0));
    manual->entries = {anna};
    auto calendar = std::make_shared<FakeCalendarStore>(QList<Lesson>{});
    calendar->onAsked = [manual] { manual->entries.clear(); };
    CombinedLessonScheduleStore store(
        calendar, manual, std::make_shared<SettableDateProvider>(test::at(2026, 3, 2, 9, 0)),
        QTimeZone("Europe/Berlin"));

    EXPECT_EQ(QCoro::waitFor(store.lessonsForToday()), QList<Lesson>{anna.makeLesson()});
    EXPECT_EQ(QCoro::waitFor(store.lessonsForToday()), QList<Lesson>{});
}

TEST(CombinedLessonScheduleStore, judgesTodayInItsCalendarsZone) {
    // 23:30 UTC on 2 March is already 3 March in Berlin.
    const Date now = test::at(2026, 3, 2, 23, 30, 0, QTimeZone::utc());
    const ManualLessonEntry morning = manualEntry(
        QStringLiteral("Anna"), test::at(2026, 3, 3, 8, 0, 0, QTimeZone("Europe/Berlin")));
    auto manual = std::make_shared<FakeManualLessons>();
    manual->entries = {morning};
    const auto lessonsIn = [&](const QTimeZone& zone) {
        CombinedLessonScheduleStore store(
            std::make_shared<StaticLessonScheduleStore>(QList<Lesson>{}), manual,
            std::make_shared<SettableDateProvider>(now), zone);
        return QCoro::waitFor(store.lessonsForToday())->size();
    };
    EXPECT_EQ(lessonsIn(QTimeZone("Europe/Berlin")), 1);
    EXPECT_EQ(lessonsIn(QTimeZone::utc()), 0);
}

TEST(CombinedLessonScheduleStore, uniqueAndSortedKeepsTheFirstAndOrdersByStart) {
    const Date ten = test::at(2026, 3, 2, 10, 0);
    const QList<Lesson> input{
        calendarLesson(QStringLiteral("Cleo"), ten + 60, TeachingPlatform::zoom, 1500),
        calendarLesson(QStringLiteral("Ben"), ten, TeachingPlatform::zoom, 1500),
        calendarLesson(QStringLiteral("Anna"), ten, TeachingPlatform::lingoAce, 1500),
        calendarLesson(QStringLiteral("Ben"), ten, TeachingPlatform::googleMeet, 3000),
        calendarLesson(QStringLiteral("Ben"), ten + 0.001, TeachingPlatform::zoom, 1500),
        calendarLesson(QStringLiteral("Ben|1"), ten, TeachingPlatform::zoom, 1500),
    };
    // Lessons starting together keep their input order.
    EXPECT_EQ(CombinedLessonScheduleStore::uniqueAndSorted(input),
              (QList<Lesson>{input[1], input[2], input[5], input[4], input[0]}));
}

TEST(StaticLessonScheduleStore, returnsItsLessonsUnchanged) {
    const Date ten = test::at(2026, 3, 2, 10, 0);
    const QList<Lesson> lessons{
        calendarLesson(QStringLiteral("Ben"), ten + 60, TeachingPlatform::zoom, 1500),
        calendarLesson(QStringLiteral("Ben"), ten + 60, TeachingPlatform::zoom, 1500),
        calendarLesson(QStringLiteral("Anna"), ten, TeachingPlatform::zoom, 1500)};
    StaticLessonScheduleStore store(lessons);
    EXPECT_EQ(QCoro::waitFor(store.lessonsForToday()), lessons);
}

TEST(CombinedLessonScheduleStore, keepsTheEarliestLessonsOfACrowdedDayAndLogsTheCapOnce) {
    QTemporaryDir folder;
    const auto logger = std::make_shared<DebugLogService>(folder.path());
    auto manual = std::make_shared<FakeManualLessons>();
    // 100,000 entries, 500 of them today (one every 36 s from 08:00), the rest on other days.
    for (int i = 0; i < 100000; ++i)
        manual->entries.append(
            manualEntry(QStringLiteral("S%1").arg(i),
                        test::at(2026, 3, 2, 8, 0) +
                            (i % 200 == 0 ? i / 200 * 36.0 : 86400.0 * (1 + i % 300))));
    CombinedLessonScheduleStore store(
        std::make_shared<StaticLessonScheduleStore>(QList<Lesson>{}), manual,
        std::make_shared<SettableDateProvider>(test::at(2026, 3, 2, 9, 0)),
        QTimeZone("Europe/Berlin"), logger);
    for (int load = 0; load < 2; ++load) {
        const auto lessons = QCoro::waitFor(store.lessonsForToday());
        ASSERT_TRUE(lessons);
        ASSERT_EQ(lessons->size(), limits::lessonsPerDay);
        EXPECT_EQ(lessons->front().studentName, QStringLiteral("S0"));
        EXPECT_EQ(lessons->back().startTime, test::at(2026, 3, 2, 8, 0) + 199 * 36.0);
    }
    EXPECT_EQ(
        logger->latestLines().filter(QStringLiteral("lessons capped lessons=500 kept=200")).size(),
        1);
}

// Crowded days where the earliest lessons are picked from the manual entries before the merge:
// the result must be what merging every entry of the day and then capping gives.
TEST(CombinedLessonScheduleStore, keepsTheSameLessonsAsMergingEveryEntryOfTheDayThenCapping) {
    const Date eight = test::at(2026, 3, 2, 8, 0);
    // count entries; each name and start `repeat` times in a row (with other lengths), two
    // starts at each step from 08:00 (the first alone), names from `names` in turn.
    const auto manualDay = [&](int count, int step, int names, int repeat = 1) {
        QList<ManualLessonEntry> entries;
        for (int i = 0; i < count; ++i) {
            const int group = i / repeat;
            entries.append(manualEntry(QStringLiteral("S%1").arg(group % names),
                                       eight + (group + 1) / 2 * step, 20 + i % 7));
        }
        return entries;
    };
    const auto calendarAt = [&](const QList<int>& minutes, const QString& name) {
        QList<Lesson> lessons;
        for (const int minute : minutes)
            lessons.append(calendarLesson(name.isEmpty() ? QStringLiteral("C%1").arg(minute) : name,
                                          eight + minute * 60.0, TeachingPlatform::zoom, 1500));
        return lessons;
    };
    const struct {
        const char* name;
        QList<Lesson> calendar;
        QList<ManualLessonEntry> manual;
    } cases[] = {
        // The 200th and 201st distinct lessons start together.
        {"tiesAtTheCap", {}, manualDay(500, 30, 1000)},
        // Each lesson stored three times: the first of each counts, once.
        {"duplicatesBeforeTheCap", {}, manualDay(900, 30, 1000, 3)},
        // Calendar lessons early, late and exactly on manual starts and names.
        {"calendarAmongThem", calendarAt({0, 1, 50, 99, 600}, {}), manualDay(600, 60, 1000)},
        {"calendarDuplicatesManual", calendarAt({0, 1, 2, 3}, QStringLiteral("S0")),
         manualDay(600, 60, 1, 2)},
        {"underTheCap", calendarAt({5, 7}, {}), manualDay(150, 60, 1000)},
    };
    const auto day =
        CalendarLessonStore::todayInterval(test::at(2026, 3, 2, 9, 0), QTimeZone("Europe/Berlin"));
    for (const auto& c : cases) {
        auto manual = std::make_shared<FakeManualLessons>();
        manual->entries = c.manual;
        CombinedLessonScheduleStore store(
            std::make_shared<StaticLessonScheduleStore>(c.calendar), manual,
            std::make_shared<SettableDateProvider>(test::at(2026, 3, 2, 9, 0)),
            QTimeZone("Europe/Berlin"));
        QList<Lesson> everything = c.calendar;
        for (const ManualLessonEntry& entry : c.manual) {
            if (entry.startTime >= day.first && entry.startTime < day.second)
                everything.append(entry.makeLesson());
        }
        const QList<Lesson> expected =
            CombinedLessonScheduleStore::uniqueAndSorted(everything).mid(0, limits::lessonsPerDay);
        for (int load = 0; load < 2; ++load)
            EXPECT_EQ(QCoro::waitFor(store.lessonsForToday()), expected) << c.name << load;
    }
}

TEST(CombinedLessonScheduleStore, picksTheManualLessonsAgainOnTheNextDay) {
    auto manual = std::make_shared<FakeManualLessons>();
    const ManualLessonEntry monday =
        manualEntry(QStringLiteral("Anna"), test::at(2026, 3, 2, 10, 0));
    const ManualLessonEntry tuesday =
        manualEntry(QStringLiteral("Ben"), test::at(2026, 3, 3, 10, 0));
    manual->entries = {monday, tuesday};
    const auto clock = std::make_shared<SettableDateProvider>(test::at(2026, 3, 2, 9, 0));
    CombinedLessonScheduleStore store(std::make_shared<StaticLessonScheduleStore>(QList<Lesson>{}),
                                      manual, clock, QTimeZone("Europe/Berlin"));

    EXPECT_EQ(QCoro::waitFor(store.lessonsForToday()), QList<Lesson>{monday.makeLesson()});
    clock->set(test::at(2026, 3, 3, 9, 0));
    EXPECT_EQ(QCoro::waitFor(store.lessonsForToday()), QList<Lesson>{tuesday.makeLesson()});
}

} // namespace
} // namespace tavrin
