/*
 * Checks the plain values the lesson model is built from: platforms and states with their text
 * forms, the default profile of each platform, lessons, the idle action, dates and decimal text.
 * The exact strings and lead times are spelled out here, so a change to a raw value or a default
 * shows up as a failure. Conversions from text are checked in both directions, including input
 * that must be refused.
 */
#include "model/DecimalText.h"
#include "model/Lesson.h"
#include "model/LessonState.h"
#include "model/PlatformProfile.h"
#include "model/TeachingAction.h"

#include <QJsonValue>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(TeachingPlatform, RawValuesRoundTripAndJson) {
    const QStringList expected{"Online Lesson", "LingoAce", "Microsoft Teams", "Zoom",
                               "Google Meet"};
    QStringList raws;
    for (TeachingPlatform p : allTeachingPlatforms()) {
        raws << rawValue(p);
        EXPECT_EQ(teachingPlatformFromRawValue(rawValue(p)), p);
        EXPECT_EQ(teachingPlatformFromJson(toJson(p)), p);
    }
    // Compared as a list, so the order of allTeachingPlatforms() is fixed as well as the names.
    EXPECT_EQ(raws, expected);
    EXPECT_EQ(toJson(TeachingPlatform::microsoftTeams).toString(), "Microsoft Teams");
    // A near miss is an error, not a guess: the raw value is "Microsoft Teams". A JSON number is
    // refused too, and the match is case-sensitive, so "zoom" is not "Zoom".
    const auto teams = teachingPlatformFromJson(QJsonValue("Teams"));
    ASSERT_FALSE(teams.has_value());
    EXPECT_EQ(teams.error().kind(), Error::Kind::dataCorrupted);
    EXPECT_FALSE(teachingPlatformFromJson(QJsonValue(3)).has_value());
    EXPECT_FALSE(teachingPlatformFromRawValue("zoom").has_value());
}

TEST(LessonState, RawValuesAreCaseNames) {
    QStringList raws;
    for (LessonState s : allLessonStates()) {
        raws << rawValue(s);
        EXPECT_EQ(lessonStateFromRawValue(rawValue(s)), s);
    }
    EXPECT_EQ(raws, (QStringList{"scheduled", "wrapUp", "prepare", "oneMinuteWarning",
                                 "joinPlatform", "startNow", "teaching", "feedback", "completed"}));
    EXPECT_FALSE(lessonStateFromRawValue("Scheduled").has_value());
}

TEST(PlatformProfile, DefaultsBuiltOnceWithTeamsJoiningEarlier) {
    // Two calls are compared by profile id below. Profiles built anew with fresh ids on each call
    // would differ, and lessons compare the whole profile, id included.
    const auto& first = PlatformProfile::defaults();
    const auto& second = PlatformProfile::defaults();
    ASSERT_EQ(first.size(), 5);
    for (TeachingPlatform p : allTeachingPlatforms()) {
        const PlatformProfile& profile = first.value(p);
        EXPECT_EQ(profile.platform, p);
        // Lead times are in seconds: Teams joins 60 before the start, the others 30.
        EXPECT_EQ(profile.joinEarlyTime, p == TeachingPlatform::microsoftTeams ? 60 : 30);
        EXPECT_EQ(profile.wrapUpLeadTime, 360);
        EXPECT_EQ(profile.finishUpLeadTime, 60);
        EXPECT_EQ(profile.preparationLeadTime, 240);
        EXPECT_FALSE(profile.id.isNull());
        EXPECT_EQ(profile.id, second.value(p).id);
    }
    EXPECT_NE(first.value(TeachingPlatform::zoom).id, first.value(TeachingPlatform::lingoAce).id);
}

TEST(Lesson, EqualityComparesTheWholeProfile) {
    const PlatformProfile zoom = PlatformProfile::defaults().value(TeachingPlatform::zoom);
    const Lesson a{QUuid::createUuid(), "Anna", TeachingPlatform::zoom, Date(100), 1500, zoom};
    Lesson b = a;
    EXPECT_EQ(a, b);
    // Only the profile's id changes here, and that is enough to make the lessons unequal.
    b.profile.id = QUuid::createUuid();
    EXPECT_NE(a, b);
    EXPECT_EQ(a.endTime(), Date(1600));
}

TEST(TeachingAction, IdleWithAndWithoutNextLesson) {
    // With no next lesson there is nothing to wait for, so the transition date is absent rather
    // than some far date.
    const auto none = TeachingAction::idle(Date(5), std::nullopt);
    EXPECT_EQ(none.state, LessonState::scheduled);
    EXPECT_EQ(none.message, "No lessons remaining");
    EXPECT_EQ(none.priority, TeachingActionPriority::calm);
    EXPECT_FALSE(none.nextTransitionDate.has_value());
    EXPECT_FALSE(none.lesson.has_value());
    EXPECT_EQ(none.effectiveDate, Date(5));

    const PlatformProfile zoom = PlatformProfile::defaults().value(TeachingPlatform::zoom);
    const Lesson anna{QUuid::createUuid(), "Anna", TeachingPlatform::zoom, Date(36000), 1500, zoom};
    // Even when now is past the transition, it is start minus the wrap-up lead.
    const auto next = TeachingAction::idle(Date(35800), anna);
    EXPECT_EQ(next.message, "Next: Anna");
    // 36000 - 360 = 35640, which lies before the given now of 35800 and is returned all the same.
    EXPECT_EQ(next.nextTransitionDate, Date(36000 - 360));
    EXPECT_EQ(next.nextLesson, anna);
}

TEST(Date, Iso8601WithMilliseconds) {
    // The three milliseconds digits are written even when they are zero.
    EXPECT_EQ(Date(0).toIso8601(), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(Date(1772442000.125).toIso8601(), "2026-03-02T09:00:00.125Z");
    // Seconds can also be counted from the start of 2001 instead of 1970; the factory converts
    // between the two.
    EXPECT_EQ(Date::fromSecondsSinceReferenceDate(0).toIso8601(), "2001-01-01T00:00:00.000Z");
}

TEST(DecimalText, ShortestExactFormAlwaysShowsItIsANumberWithAFraction) {
    // Whole numbers gain ".0", so 90 becomes "90.0". A value in exponent form such as 1e+300 is
    // left without it.
    const struct {
        double value;
        const char* text;
    } cases[] = {{90, "90.0"}, {0.1, "0.1"},     {-3, "-3.0"}, {1797598800.5, "1797598800.5"},
                 {0, "0.0"},   {1e300, "1e+300"}};
    for (const auto& c : cases)
        EXPECT_EQ(shortestExactDecimal(c.value), QString::fromLatin1(c.text)) << c.text;
}
