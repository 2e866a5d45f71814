#include "app/simulation/TeachingWeek.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The morning of the day whose calendar file is replaced, with every fault on the way: each
// alert that is due is presented exactly once.
TEST(TeachingWeekTest, everyDueAlertIsPresentedExactlyOnceThroughTheFaults) {
    const TeachingWeek week(QDate(2026, 3, 23), QTimeZone("Europe/Berlin"));
    const int day = TeachingWeek::replacedDay;
    using Kind = TeachingWeek::Fault::Kind;
    const QList<TeachingWeek::Fault> faults{
        {Kind::subscriptionDown, week.local(day, 8, 0), 3600},
        {Kind::clockJump, week.local(day, 8, 58, 30), 3600},
        {Kind::clockJump, week.local(day, 10, 35), -600},
        // Asleep from 10:50 to 11:00:00, across the preparation of the 11:00 lesson.
        {Kind::suspend, week.local(day, 10, 50), 600},
        {Kind::calendarReplaced, week.local(day, 11, 10)},
        {Kind::restart, week.local(day, 11, 44, 30)},
    };
    const TeachingWeek::Counts counts =
        week.run(week.local(day, 8, 0), week.local(day, 13, 40), faults);
    EXPECT_EQ(counts.missed, 0);
    EXPECT_EQ(counts.repeated, 0);
    EXPECT_EQ(counts.unowed, 0);
    EXPECT_EQ(counts.pendingForRemovedLesson, 0);
    EXPECT_EQ(counts.presented, counts.owed);
    const std::string banners = counts.banners.join(u'\n').toStdString();
    // On resume the state current then is presented once, not the ones slept through.
    EXPECT_TRUE(counts.banners.contains("2026-03-25T10:00:00.000Z startNow Li Wei")) << banners;
    EXPECT_FALSE(counts.banners.join(u' ').contains("prepare Li Wei")) << banners;
    // The lesson removed from the file gets no banner; the one added does.
    EXPECT_FALSE(counts.banners.join(u' ').contains("Omar")) << banners;
    EXPECT_TRUE(counts.banners.join(u' ').contains("prepare Nell")) << banners;
}

// The whole week with every fault: each due alert is presented exactly once, and the 15:00
// lesson that only the subscription on 127.0.0.1 holds gets its five banners on time each day.
TEST(TeachingWeekTest, aWholeWeekWithEveryFaultPresentsEachDueAlertOnceAndOnTime) {
    const TeachingWeek week(QDate(2026, 3, 23), QTimeZone("Europe/Berlin"));
    const TeachingWeek::Counts counts =
        week.run(week.local(0, 0, 0), week.weekEnd(), week.weekFaults());
    EXPECT_EQ(counts.missed, 0);
    EXPECT_EQ(counts.repeated, 0);
    EXPECT_EQ(counts.unowed, 0);
    EXPECT_EQ(counts.pendingForRemovedLesson, 0);
    struct Banner {
        int hour, minute, second;
        const char* state;
    };
    const Banner subscribedLesson[] = {{14, 56, 0, "prepare"},
                                       {14, 59, 0, "oneMinuteWarning"},
                                       {14, 59, 30, "joinPlatform"},
                                       {14, 59, 40, "startNow"},
                                       {15, 44, 0, "wrapUp"}};
    for (int day = 0; day < 7; ++day) {
        for (const Banner& banner : subscribedLesson) {
            const QString expected =
                Date::fromQDateTime(week.local(day, banner.hour, banner.minute, banner.second))
                    .toIso8601() +
                u' ' + QLatin1String(banner.state) + QStringLiteral(" Ivy");
            EXPECT_TRUE(counts.banners.contains(expected)) << expected.toStdString();
        }
    }
}

// A first launch, with no saved copy of the subscription, 90 s before its 15:00 lesson: the
// download that lands right after the first load brings the lesson at the next tick, and the
// refetch that brings the same calendar costs no reload of its own.
TEST(TeachingWeekTest, aFirstLaunchJustBeforeASubscribedLessonPresentsItsAlertsOnTime) {
    const TeachingWeek week(QDate(2026, 3, 23), QTimeZone("Europe/Berlin"));
    const TeachingWeek::Counts counts =
        week.run(week.local(0, 14, 58, 30), week.local(0, 15, 6, 0), {});
    EXPECT_EQ(counts.missed, 0);
    EXPECT_EQ(counts.repeated, 0);
    EXPECT_EQ(counts.unowed, 0);
    const QString banners = counts.banners.join(u'\n');
    EXPECT_EQ(counts.presented, 4) << banners.toStdString();
    EXPECT_TRUE(banners.contains(QStringLiteral("prepare Ivy"))) << banners.toStdString();
    for (const auto& [minute, second, state] :
         {std::tuple{59, 0, "oneMinuteWarning"}, {59, 30, "joinPlatform"}, {59, 40, "startNow"}}) {
        const QString expected =
            Date::fromQDateTime(week.local(0, 14, minute, second)).toIso8601() + u' ' +
            QLatin1String(state) + QStringLiteral(" Ivy");
        EXPECT_TRUE(counts.banners.contains(expected)) << expected.toStdString();
    }
    // The first download and the refetch five minutes later (the same calendar).
    EXPECT_EQ(counts.subscriptionRequests, 2);
    // The first load, one a minute over 450 s (seven), and one more for the first copy only.
    EXPECT_EQ(counts.loads, 9);
}

} // namespace
} // namespace tavrin
