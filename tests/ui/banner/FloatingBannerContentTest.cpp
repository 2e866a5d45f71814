/*
 * Checks the texts, accent colour and icon name that a teaching action turns into at a given
 * moment. A table row pairs an action with a clock offset; the parameterised test builds the
 * content from the two and compares five derived values with the row. The lessons, icon names and
 * small builder functions above the table share one instant, start, from which lesson times and
 * clocks are counted in seconds. Separate tests pin down the accent components, the countdown
 * rounding and the wording of durations that the table relies on.
 */
#include "ui/banner/FloatingBannerContent.h"
#include "TestLessons.h"

#include "TestEnvironment.h"

#include <functional>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A fixed instant keeps the results independent of the system clock. Constants in one source file
// are initialised in the order they are declared, so this must stay above anna and ben, which are
// computed from it.
const Date start = test::at(2026, 3, 2, 10, 0);

// Without startTime the lesson begins at start, the instant the clock offsets are counted from, so
// secondsBeforeStart is then exactly the time left until the lesson.
Lesson lessonWith(const QString& student, TeachingPlatform platform, Date startTime = start) {
    return test::makeLesson(student, platform, startTime, 1500);
}

// The effective instant defaults to one minute before start and is separate from the clock the
// content is built with. Rows that leave out the message show titles that need none: wrapUp
// without lessons still expects FINISH UP CURRENT LESSON.
TeachingAction actionOf(LessonState state, std::optional<Lesson> lesson, std::optional<Lesson> next,
                        QString message = QString(),
                        TeachingActionPriority priority = TeachingActionPriority::attention,
                        Date effective = start - 60) {
    return TeachingAction{state,    std::move(lesson), std::move(next), std::move(message),
                          priority, effective,         std::nullopt};
}

// Two different names show which lesson a line is taken from. With both present, the teaching row
// expects Anna, the current lesson; the feedback row has no current lesson and expects Ben, the
// next one.
const Lesson anna = lessonWith(QStringLiteral("Anna"), TeachingPlatform::zoom);
const Lesson ben = lessonWith(QStringLiteral("Ben"), TeachingPlatform::zoom, start + 360);

// Rows fill these members by position, so a new member belongs at the end or every row has to
// change with it.
struct ContentCase {
    const char* name;
    TeachingAction action;
    // Negative values put the clock after start: -7 means seven seconds into the lesson.
    double secondsBeforeStart; // currentDate = start - this
    QString title;
    QString studentLine;
    QString informationLine;
    QColor accent;
    QString icon;
};

const QString bell = QStringLiteral("bell.fill");
const QString triangle = QStringLiteral("exclamationmark.triangle.fill");
const QString check = QStringLiteral("checkmark.circle.fill");
const QString arrow = QStringLiteral("arrow.right.circle.fill");

// The message names Zoom whatever lesson is passed, which reveals where a title comes from. A
// Teams lesson expects JOIN MICROSOFT TEAMS NOW, a next lesson alone expects JOIN NOW, and with no
// lesson the message itself appears in capitals. The urgent priority does not turn these rows red:
// they expect the blue accent and the arrow.
TeachingAction join(std::optional<Lesson> lesson, std::optional<Lesson> next) {
    return actionOf(LessonState::joinPlatform, std::move(lesson), std::move(next),
                    QStringLiteral("Join Zoom now"), TeachingActionPriority::urgent);
}

// With 360, Ben starts 300 seconds after start and the row's clock stands at start, so counting
// from the clock would give 5 minutes; the expected 6 counts from start - 60. With 60, the clock
// is already 200 seconds past Ben's start, yet the line still says 60 seconds.
TeachingAction wrapUpBefore(double secondsToNext) {
    // The banner's clock has moved on; the line stays measured from the action's instant.
    return actionOf(
        LessonState::wrapUp, anna,
        lessonWith(QStringLiteral("Ben"), TeachingPlatform::zoom, start - 60 + secondsToNext),
        QStringLiteral("Finish up Anna"));
}

// The join rows walk through the countdown. At 30.5 seconds the time left rounds up to 31 and the
// title still names the platform; at 30 and 25 it shows the seconds; at 12 and 0.2 it stays at 20
// SECONDS; from 0 onwards it is START NOW. When the action has no current lesson, the countdown
// runs to the next one.
const std::vector<ContentCase>& contentCases() {
    using S = LessonState;
    using P = TeachingActionPriority;
    // For scheduled and feedback actions the accent and icon follow the priority: urgent rows
    // expect red with the triangle, calm ones blue with the bell. The wrapUp, prepare and startNow
    // rows expect a look that belongs to their state.
    const auto B = FloatingBannerContent::blue();
    const auto R = FloatingBannerContent::red();
    const auto G = FloatingBannerContent::green();
    static const std::vector<ContentCase> cases{
        {"idleNextLesson", TeachingAction::idle(start - 3600, anna), 3600,
         QStringLiteral("NEXT: ANNA"), QStringLiteral("Anna"), QStringLiteral("Next: Anna"), B,
         bell},
        {"scheduledUrgentWithoutLesson",
         actionOf(S::scheduled, std::nullopt, std::nullopt, QStringLiteral("No lessons remaining"),
                  P::urgent),
         0, QStringLiteral("NO LESSONS REMAINING"), QStringLiteral("Tavrin"),
         QStringLiteral("No lessons remaining"), R, triangle},
        {"sharpSUpperCase",
         actionOf(S::scheduled, std::nullopt, std::nullopt, QStringLiteral("Weiß straße"), P::calm),
         0, QStringLiteral("WEISS STRASSE"), QStringLiteral("Tavrin"),
         QStringLiteral("Weiß straße"), B, bell},
        {"teachingLikeScheduled",
         actionOf(S::teaching, anna, ben, QStringLiteral("Teach Anna"), P::calm), -60,
         QStringLiteral("TEACH ANNA"), QStringLiteral("Anna"), QStringLiteral("Teach Anna"), B,
         bell},
        {"feedbackUrgent",
         actionOf(S::feedback, std::nullopt, ben, QStringLiteral("Feedback"), P::urgent), 0,
         QStringLiteral("FEEDBACK"), QStringLiteral("Ben"), QStringLiteral("Feedback"), R,
         triangle},
        {"completed",
         actionOf(S::completed, std::nullopt, std::nullopt, QStringLiteral("Done"), P::calm), 0,
         QStringLiteral("DONE"), QStringLiteral("Tavrin"), QStringLiteral("Done"), B, bell},
        {"wrapUpNextInSixMinutes", wrapUpBefore(360), 0, QStringLiteral("FINISH UP ANNA"),
         QStringLiteral("Next lesson is Ben"), QStringLiteral("Starts in 6 minutes"), G, check},
        {"wrapUpNextInSixtySeconds", wrapUpBefore(60), -200, QStringLiteral("FINISH UP ANNA"),
         QStringLiteral("Next lesson is Ben"), QStringLiteral("Starts in 60 seconds"), G, check},
        {"wrapUpWithoutLessons", actionOf(S::wrapUp, std::nullopt, std::nullopt), 0,
         QStringLiteral("FINISH UP CURRENT LESSON"), QStringLiteral("Next lesson not found"),
         QStringLiteral("Prepare to transition"), G, check},
        {"wrapUpSharpSName",
         actionOf(S::wrapUp, lessonWith(QStringLiteral("Strauß"), TeachingPlatform::zoom),
                  std::nullopt),
         0, QStringLiteral("FINISH UP STRAUSS"), QStringLiteral("Next lesson not found"),
         QStringLiteral("Prepare to transition"), G, check},
        {"prepare", actionOf(S::prepare, anna, anna, QStringLiteral("4 min before next lesson")),
         240, QStringLiteral("4 MIN BEFORE NEXT LESSON"), QStringLiteral("Anna"),
         QStringLiteral("Next lesson is Anna"), B, arrow},
        {"prepareWithoutLesson", actionOf(S::prepare, std::nullopt, std::nullopt), 240,
         QStringLiteral("4 MIN BEFORE NEXT LESSON"), QStringLiteral("Student not found"),
         QStringLiteral("Next lesson is Student not found"), B, arrow},
        {"oneMinuteWarning", actionOf(S::oneMinuteWarning, std::nullopt, anna), 60,
         QStringLiteral("1 MINUTE BEFORE NEXT LESSON"), QStringLiteral("Anna"),
         QStringLiteral("Open your lesson and be ready to start"), B, arrow},
        {"joinZoom45", join(anna, anna), 45, QStringLiteral("JOIN ZOOM NOW"),
         QStringLiteral("Anna"), QStringLiteral("Get ready to start"), B, arrow},
        {"join31", join(anna, anna), 30.5, QStringLiteral("JOIN ZOOM NOW"), QStringLiteral("Anna"),
         QStringLiteral("Get ready to start"), B, arrow},
        {"join30", join(anna, anna), 30, QStringLiteral("30 SECONDS"), QStringLiteral("Anna"),
         QStringLiteral("Get ready to start"), B, arrow},
        {"join25", join(anna, anna), 25, QStringLiteral("25 SECONDS"), QStringLiteral("Anna"),
         QStringLiteral("Get ready to start"), B, arrow},
        {"join12", join(anna, anna), 12, QStringLiteral("20 SECONDS"), QStringLiteral("Anna"),
         QStringLiteral("Get ready to start"), B, arrow},
        {"joinPointTwo", join(anna, anna), 0.2, QStringLiteral("20 SECONDS"),
         QStringLiteral("Anna"), QStringLiteral("Get ready to start"), B, arrow},
        {"joinAtStart", join(anna, anna), 0, QStringLiteral("START NOW"), QStringLiteral("Anna"),
         QStringLiteral("Lesson begins now"), B, arrow},
        {"joinAfterStart", join(anna, anna), -7, QStringLiteral("START NOW"),
         QStringLiteral("Anna"), QStringLiteral("Lesson begins now"), B, arrow},
        {"joinOnlyNextLesson", join(std::nullopt, anna), 45, QStringLiteral("JOIN NOW"),
         QStringLiteral("Anna"), QStringLiteral("Get ready to start"), B, arrow},
        {"joinNextLessonCountsDown", join(std::nullopt, anna), 25, QStringLiteral("25 SECONDS"),
         QStringLiteral("Anna"), QStringLiteral("Get ready to start"), B, arrow},
        {"joinOnlineLesson",
         join(lessonWith(QStringLiteral("Mia"), TeachingPlatform::onlineLesson), std::nullopt), 120,
         QStringLiteral("JOIN LESSON NOW"), QStringLiteral("Mia"),
         QStringLiteral("Get ready to start"), B, arrow},
        {"joinTeams",
         join(lessonWith(QStringLiteral("Mia"), TeachingPlatform::microsoftTeams), std::nullopt),
         45, QStringLiteral("JOIN MICROSOFT TEAMS NOW"), QStringLiteral("Mia"),
         QStringLiteral("Get ready to start"), B, arrow},
        {"joinLingoAce",
         join(lessonWith(QStringLiteral("Mia"), TeachingPlatform::lingoAce), std::nullopt), 45,
         QStringLiteral("JOIN LINGOACE NOW"), QStringLiteral("Mia"),
         QStringLiteral("Get ready to start"), B, arrow},
        {"joinGoogleMeet",
         join(lessonWith(QStringLiteral("Mia"), TeachingPlatform::googleMeet), std::nullopt), 45,
         QStringLiteral("JOIN GOOGLE MEET NOW"), QStringLiteral("Mia"),
         QStringLiteral("Get ready to start"), B, arrow},
        // Only the test alert joins without any lesson: it says what it is, never START NOW.
        {"joinWithoutAnyLesson", join(std::nullopt, std::nullopt), 45,
         QStringLiteral("JOIN ZOOM NOW"), QStringLiteral("Tavrin"),
         FloatingBannerContent::testInformationLine(), B, arrow},
        {"testAlert",
         actionOf(S::joinPlatform, std::nullopt, std::nullopt,
                  QStringLiteral("Notification system check"), P::urgent),
         0, QStringLiteral("NOTIFICATION SYSTEM CHECK"), QStringLiteral("Tavrin"),
         FloatingBannerContent::testInformationLine(), B, arrow},
        {"startNow", actionOf(S::startNow, anna, anna, QStringLiteral("START NOW"), P::urgent), 20,
         QStringLiteral("START NOW"), QStringLiteral("Anna"), QStringLiteral("Lesson begins now"),
         R, triangle},
        {"markupNameStaysPlain",
         actionOf(S::prepare, lessonWith(QStringLiteral("<b>Zoë</b> & Co"), TeachingPlatform::zoom),
                  std::nullopt),
         240, QStringLiteral("4 MIN BEFORE NEXT LESSON"), QStringLiteral("<b>Zoë</b> & Co"),
         QStringLiteral("Next lesson is <b>Zoë</b> & Co"), B, arrow},
    };
    // The reference stays valid after the return because the vector is static; a plain local would
    // be destroyed here.
    return cases;
}

class FloatingBannerContentTest : public ::testing::TestWithParam<ContentCase> {};

TEST_P(FloatingBannerContentTest, derivesTextsColourAndIcon) {
    const ContentCase& c = GetParam();
    // The clock is passed in rather than read inside, so a row gives the same result on every run.
    const FloatingBannerContent content(c.action, start - c.secondsBeforeStart);
    EXPECT_EQ(content.title(), c.title);
    EXPECT_EQ(content.studentLine(), c.studentLine);
    EXPECT_EQ(content.informationLine(), c.informationLine);
    EXPECT_EQ(content.accentColor(), c.accent);
    EXPECT_EQ(content.iconSymbolName(), c.icon);
}

// The row's name becomes part of the test's name, so it must be unique in the table and consist of
// letters, digits and underscores; googletest rejects anything else.
INSTANTIATE_TEST_SUITE_P(AllStates, FloatingBannerContentTest, ::testing::ValuesIn(contentCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// QColor equality compares the colour specification as well as the stored components, so the same
// shade built through HSV would not match.
TEST(FloatingBannerContentAccent, usesTheGivenSrgbComponents) {
    EXPECT_EQ(FloatingBannerContent::green(), QColor::fromRgbF(0.28f, 0.72f, 0.42f, 1));
    EXPECT_EQ(FloatingBannerContent::blue(), QColor::fromRgbF(0.26f, 0.54f, 0.94f, 1));
    EXPECT_EQ(FloatingBannerContent::red(), QColor::fromRgbF(0.94f, 0.26f, 0.24f, 1));
}

// Rounding goes up, towards later whole seconds: 12.1 gives 13 and 0.2 gives 1, so zero is not
// reached while time is left. After the start the same rule gives 0 for -0.5 and -3 for -3.5; the
// result is not clamped at zero.
TEST(FloatingBannerContentCountdown, roundsUpToWholeSeconds) {
    const struct {
        double secondsBeforeStart;
        int expected;
    } cases[] = {{12.1, 13}, {12.0, 12}, {0.2, 1}, {0, 0}, {-0.5, 0}, {-3.5, -3}, {3600, 3600}};
    for (const auto& c : cases) {
        const FloatingBannerContent content(join(anna, std::nullopt), start - c.secondsBeforeStart);
        EXPECT_EQ(content.secondsUntilLessonStart(), c.expected) << c.secondsBeforeStart;
    }
    // The clock is 99 seconds before start, but with neither lesson there is nothing to count down
    // to, so the result is 0 and not 99.
    EXPECT_EQ(FloatingBannerContent(join(std::nullopt, std::nullopt), start - 99)
                  .secondsUntilLessonStart(),
              0);
}

TEST(FloatingBannerContentDuration, formatsSecondsAndMinutes) {
    const struct {
        double seconds;
        const char* expected;
    } cases[] = {{0.4, "0 seconds"},  {0.5, "1 second"},    {1.2, "1 second"},
                 {2.5, "3 seconds"},  {89.4, "89 seconds"}, {89.5, "2 minutes"},
                 {150, "3 minutes"},  {149, "2 minutes"},   {-30, "0 seconds"},
                 {-0.6, "0 seconds"}, {3600, "60 minutes"}, {0, "0 seconds"}};
    for (const auto& c : cases)
        EXPECT_EQ(FloatingBannerContent::formattedDuration(c.seconds), QLatin1String(c.expected))
            << c.seconds;
}

} // namespace
} // namespace tavrin
