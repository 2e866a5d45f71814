/*
 * Checks which teaching action the workflow engine gives for a list of lessons at one instant. A
 * table covers the timeline around a lesson start, including back-to-back, overlapping and
 * zero-length lessons; each row runs as its own test with the date passed in. The remaining tests
 * cover the engine's own clock, states it must not produce, and the static helpers for messages
 * and transitions.
 */
#include "model/LessonWorkflowEngine.h"
#include "TestLessons.h"
#include "model/SettableDateProvider.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>

using namespace tavrin;

namespace {

// Times in the table are seconds after 00:00 UTC of 2026-03-02.
constexpr double day = 1772409600;
// Seconds may carry a fraction, which lets a row sit just before a boundary, as in hms(9, 58,
// 59.999).
constexpr double hms(int h, int m, double s = 0) {
    return day + h * 3600 + m * 60 + s;
}

Lesson lesson(const QString& name, TeachingPlatform platform, double start, double duration) {
    return test::makeLesson(name, platform, Date(start), duration);
}

// One instant in a lesson list and the whole action expected for it.
struct Case {
    const char* label;
    QList<Lesson> lessons;
    double at;
    LessonState state;
    QString message;
    TeachingActionPriority priority;
    QString lessonName;     // empty: absent
    QString nextLessonName; // empty: absent
    std::optional<double> nextTransition;
};

// GoogleTest finds this by the namespace of Case and prints the label on failure instead of the
// raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.label;
}

using P = TeachingActionPriority;
using S = LessonState;
const TeachingPlatform zoom = TeachingPlatform::zoom;
const TeachingPlatform teams = TeachingPlatform::microsoftTeams;

const QList<Lesson> annaZoom{lesson("Anna", zoom, hms(10, 0), 1500)};
// Teams joins 60 seconds early, exactly when the one-minute warning would start, so that warning
// does not appear: prepare goes straight to join at 9:59.
const QList<Lesson> annaTeams{lesson("Anna", teams, hms(10, 0), 1500)};
// A ends at 11:00, the moment B starts. A stays current through B's preparation time, and at 11:00
// the action goes straight to start now for B.
const QList<Lesson> backToBack{lesson("A", zoom, hms(10, 0), 3600),
                               lesson("B", zoom, hms(11, 0), 3600)};
// B starts at 10:30 while A runs until 11:00. In between B is no longer ahead and not yet current,
// so it is not named at all. It takes over at 11:00, already past its start, as teaching.
const QList<Lesson> overlapping{lesson("A", zoom, hms(10, 0), 3600),
                                lesson("B", zoom, hms(10, 30), 3600)};
const QList<Lesson> sameStart{lesson("First", zoom, hms(10, 0), 1500),
                              lesson("Second", zoom, hms(10, 0), 1500)};
// Start and end are the same instant. The states before the start still appear, but at 10:00 the
// lesson is already over.
const QList<Lesson> zeroDuration{lesson("Zed", zoom, hms(10, 0), 0)};
const QList<Lesson> laura{lesson("Laura", TeachingPlatform::onlineLesson, hms(10, 0), 1500)};
const QList<Lesson> over{lesson("Old", zoom, hms(8, 0), 1500)};
// Given in the wrong order on purpose: the engine has to pick the next lesson by start time, not
// by position.
const QList<Lesson> unsorted{lesson("Late", zoom, hms(12, 0), 1500),
                             lesson("Early", zoom, hms(10, 0), 1500)};

// For a Zoom lesson from 10:00 to 10:25 the steps are idle, prepare at 9:56, warning at 9:59, join
// at 9:59:30, start now at 9:59:40, teaching at 10:00:05, wrap-up at 10:24 and idle at 10:25. Each
// step includes its first instant and excludes its last. The texts "4 min" and "20 seconds" are
// fixed and do not count down. While idle, the transition is 9:54, six minutes before the start,
// even once that has passed.
const Case cases[] = {
    {"no lessons", {}, hms(9, 0), S::scheduled, "No lessons remaining", P::calm, "", "", {}},
    {"only lessons that are over",
     over,
     hms(9, 0),
     S::scheduled,
     "No lessons remaining",
     P::calm,
     "",
     "",
     {}},
    {"idle before prepare, transition in the past", annaZoom, hms(9, 55), S::scheduled,
     "Next: Anna", P::calm, "", "Anna", hms(9, 54)},
    {"prepare opens inclusively", annaZoom, hms(9, 56), S::prepare, "4 min before next lesson",
     P::attention, "Anna", "Anna", hms(9, 59)},
    {"prepare until just before the minute", annaZoom, hms(9, 58, 59.999), S::prepare,
     "4 min before next lesson", P::attention, "Anna", "Anna", hms(9, 59)},
    {"one-minute warning", annaZoom, hms(9, 59), S::oneMinuteWarning, "1 minute before next lesson",
     P::attention, "Anna", "Anna", hms(9, 59, 30)},
    {"join zoom", annaZoom, hms(9, 59, 30), S::joinPlatform, "Join Zoom now", P::urgent, "Anna",
     "Anna", hms(9, 59, 40)},
    {"start now before the start", annaZoom, hms(9, 59, 40), S::startNow,
     "START NOW - 20 seconds remaining", P::urgent, "Anna", "Anna", hms(10, 0)},
    {"start now just begun", annaZoom, hms(10, 0), S::startNow, "START NOW", P::urgent, "Anna", "",
     hms(10, 0, 5)},
    {"grace ends exclusively", annaZoom, hms(10, 0, 5), S::teaching, "Teach Anna", P::calm, "Anna",
     "", hms(10, 24)},
    {"wrap-up in the last minute", annaZoom, hms(10, 24), S::wrapUp, "Finish up Anna", P::attention,
     "Anna", "", hms(10, 25)},
    {"after the end",
     annaZoom,
     hms(10, 25),
     S::scheduled,
     "No lessons remaining",
     P::calm,
     "",
     "",
     {}},
    {"teams joins at the minute", annaTeams, hms(9, 59), S::joinPlatform,
     "Join Microsoft Teams now", P::urgent, "Anna", "Anna", hms(9, 59, 40)},
    {"teams prepare ends at the minute", annaTeams, hms(9, 58, 59), S::prepare,
     "4 min before next lesson", P::attention, "Anna", "Anna", hms(9, 59)},
    {"back-to-back: no prepare while teaching", backToBack, hms(10, 56), S::teaching, "Teach A",
     P::calm, "A", "B", hms(10, 59)},
    {"back-to-back: wrap-up names next", backToBack, hms(10, 59), S::wrapUp, "Finish up A",
     P::attention, "A", "B", hms(11, 0)},
    {"back-to-back: start now for B", backToBack, hms(11, 0), S::startNow, "START NOW", P::urgent,
     "B", "", hms(11, 0, 5)},
    {"back-to-back: teaching B", backToBack, hms(11, 0, 5), S::teaching, "Teach B", P::calm, "B",
     "", hms(11, 59)},
    {"overlap: started lesson is neither current nor next", overlapping, hms(10, 45), S::teaching,
     "Teach A", P::calm, "A", "", hms(10, 59)},
    {"overlap: B current after A ends", overlapping, hms(11, 0), S::teaching, "Teach B", P::calm,
     "B", "", hms(11, 29)},
    {"equal starts: input order wins", sameStart, hms(9, 57), S::prepare,
     "4 min before next lesson", P::attention, "First", "First", hms(9, 59)},
    {"equal starts while teaching", sameStart, hms(10, 10), S::teaching, "Teach First", P::calm,
     "First", "", hms(10, 24)},
    {"zero duration: pre-start states", zeroDuration, hms(9, 59, 45), S::startNow,
     "START NOW - 20 seconds remaining", P::urgent, "Zed", "Zed", hms(10, 0)},
    {"zero duration: idle at start",
     zeroDuration,
     hms(10, 0),
     S::scheduled,
     "No lessons remaining",
     P::calm,
     "",
     "",
     {}},
    {"online lesson join names the student", laura, hms(9, 59, 35), S::joinPlatform,
     "Join Laura now", P::urgent, "Laura", "Laura", hms(9, 59, 40)},
    {"unsorted input", unsorted, hms(9, 0), S::scheduled, "Next: Early", P::calm, "", "Early",
     hms(9, 54)},
    {"idle between lessons", unsorted, hms(10, 30), S::scheduled, "Next: Late", P::calm, "", "Late",
     hms(11, 54)},
};

class EngineTable : public ::testing::TestWithParam<Case> {};

TEST_P(EngineTable, ActionAtInstant) {
    const Case& c = GetParam();
    // The engine needs a clock, but the date is passed to action() below, so this one does not
    // decide the result.
    LessonWorkflowEngine engine(std::make_shared<SettableDateProvider>());
    const TeachingAction action = engine.action(c.lessons, Date(c.at));
    EXPECT_EQ(action.state, c.state);
    EXPECT_EQ(action.message, c.message);
    EXPECT_EQ(action.priority, c.priority);
    // An absent lesson is turned into an empty name, matching how the table marks one.
    EXPECT_EQ(action.lesson ? action.lesson->studentName : QString(), c.lessonName);
    EXPECT_EQ(action.nextLesson ? action.nextLesson->studentName : QString(), c.nextLessonName);
    EXPECT_EQ(action.effectiveDate, Date(c.at));
    // Stops the test here on a mismatch, so the dereference below only happens when both sides
    // hold a value.
    ASSERT_EQ(action.nextTransitionDate.has_value(), c.nextTransition.has_value());
    if (c.nextTransition) {
        EXPECT_EQ(*action.nextTransitionDate, Date(*c.nextTransition));
    }
}

INSTANTIATE_TEST_SUITE_P(Timeline, EngineTable, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.label;
                             // Test names may hold only letters, digits and underscores, so the
                             // rest becomes an underscore. Names must stay unique, so two labels
                             // must not differ in punctuation alone. The cast is needed because
                             // isalnum is undefined for negative values.
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(LessonWorkflowEngine, WithoutDateReadsHeldClock) {
    auto clock = std::make_shared<SettableDateProvider>(Date(hms(9, 59, 30)));
    LessonWorkflowEngine engine(clock);
    EXPECT_EQ(engine.action(annaZoom).state, LessonState::joinPlatform);
    // The test and the engine share this clock. Moving it changes the next answer, so the engine
    // reads it on each call and not just once when built.
    clock->set(Date(hms(10, 10)));
    EXPECT_EQ(engine.action(annaZoom).state, LessonState::teaching);
}

TEST(LessonWorkflowEngine, NeverProducesFeedbackOrCompleted) {
    LessonWorkflowEngine engine(std::make_shared<SettableDateProvider>());
    // Steps through both lessons from ten minutes before A until past the end of B. Half seconds
    // are exact in binary, so t does not drift away from the boundaries.
    for (double t = hms(9, 50); t < hms(12, 10); t += 0.5) {
        const LessonState s = engine.action(backToBack, Date(t)).state;
        // ASSERT ends the loop at the first bad instant instead of reporting thousands.
        ASSERT_NE(s, LessonState::feedback);
        ASSERT_NE(s, LessonState::completed);
    }
}

TEST(LessonWorkflowEngine, Messages) {
    // Without a lesson the message falls back to a general wording.
    EXPECT_EQ(LessonWorkflowEngine::wrapUpMessage(std::nullopt), "Finish up current lesson");
    EXPECT_EQ(LessonWorkflowEngine::joinMessage(lesson("Li", TeachingPlatform::googleMeet, 0, 1)),
              "Join Google Meet now");
}

TEST(LessonWorkflowEngine, NextTransitionWhileTeachingKeepsOnlyFutureCandidates) {
    const Lesson a = lesson("A", zoom, hms(10, 0), 3600);
    // A's wrap-up began at 10:59 and is past, which leaves its end at 11:00. At 11:00 itself the
    // end no longer counts as future, so there is no date.
    EXPECT_EQ(LessonWorkflowEngine::nextTransitionDate(a, std::nullopt, Date(hms(10, 59, 30))),
              Date(hms(11, 0)));
    EXPECT_FALSE(LessonWorkflowEngine::nextTransitionDate(a, std::nullopt, Date(hms(11, 0))));
    const Lesson b = lesson("B", zoom, hms(10, 40), 600);
    // B's preparation opens at 10:40 - 4 min = 10:36, earlier than A's wrap-up at 10:59, and the
    // earliest candidate wins. While teaching, the four-minute lead counts, not the six-minute one
    // used when idle.
    EXPECT_EQ(LessonWorkflowEngine::nextTransitionDate(a, b, Date(hms(10, 20))), Date(hms(10, 36)));
}

} // namespace
