/*
 * Feeds calendar events to CalendarLessonParser::explain() and checks whether a lesson comes out,
 * with which platform, student name and duration, and what reason is given. Most rules live in one
 * table of rows that a single parametrised test turns into events; the separate tests cover
 * sorting, repeated calls on one parser, a removed profile and oversized titles. The shared
 * constants are namespace-scope objects initialised in the order they are written, so those that
 * rows copy must stand above the table.
 */
#include "sources/CalendarLessonParser.h"
#include "sources/OutsideInputLimits.h"

#include "TestEnvironment.h"
#include "TestLessons.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::at;

// One row: the first fields describe the event, the rest the verdict expected for it. Rows are
// filled by position, so a new field has to be added at the same place in each of them.
struct ParserCase {
    // Becomes part of the generated test name, so it must be unique and use just ASCII letters,
    // digits and underscores.
    const char* name;
    // Certain words and characters in the title rule a lesson out. "Lunch on Zoom" is refused
    // although it names a platform, whereas "meeting" blocks "Team meeting" but not "Zoom meeting
    // Tom". Matching is by substring: "Breakfast with Anna" fails on "break".
    QString title;
    // Length of the event, from which its end is computed; zero or a negative value produces the
    // invalid spans. A title that is just a name needs 10 to 90 minutes, both ends included: 5 and
    // 91 are refused. A platform link lifts the lower bound, so 5 minutes with zoomLink still
    // gives a lesson of 300 seconds.
    double minutes;
    // Searched for platforms like the title, but not for blocking words: "Gym hall" leaves Anna's
    // lesson standing.
    std::optional<QString> location;
    std::optional<QString> notes;
    // A platform named in the title can outrank the link: "LingoAce Tom" with zoomLink stays a
    // LingoAce lesson.
    std::optional<QUrl> url;
    // Expected lesson; no platform means no lesson.
    std::optional<TeachingPlatform> platform;
    // What remains of the title after platform names, lesson words, upper-case codes, separators
    // and one leading connecting word are taken out. "Zoom With Anna Berg (CN)" becomes "Anna
    // Berg", while "(cn)" survives as "cn". Removal also works inside words, so "Leslie" loses
    // "esl" and ends as "Lie", and "ZoZoomom" first collapses to "Zoom" and then disappears. If
    // nothing is left, as with the title "Zoom", the name is "Student".
    QString student;
    // In seconds, and often less than the event's span. Within a minute of half an hour the lesson
    // counts as 25 minutes, within a minute of an hour as 50: 29 minutes give 1500, 59.5 and 61
    // give 3000. Just outside, the span is kept, so 32 minutes give 1920 and 62 give 3720.
    double duration;
    // A fragment of the reason explain() gives.
    QString reason;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ParserCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ParserCase& c, std::ostream* os) {
    *os << c.name;
}

// Common start of the table's events. A fixed moment keeps the results independent of the day the
// tests run.
const Date start = at(2026, 3, 2, 10, 0);
// Used as text inside the notes, which shows that a link is found in the middle of a sentence and
// not just in the url field.
const QUrl teamsLink(QStringLiteral("https://teams.microsoft.com/l/meetup-join/19%3ameeting"));
// 48 user-perceived characters of 96 UTF-16 units: e followed by a combining acute accent.
const QString accented48 = QStringLiteral("e\u0301").repeated(48);
// The host carries a subdomain, so matching it takes more than comparing the whole host with
// "zoom.us".
const QUrl zoomLink(QStringLiteral("https://us02web.zoom.us/j/123456789"));

// clang-format off
const ParserCase parserCases[] = {
    {"zoom_title_with_code", "Zoom - Anna (CN)", 30, {}, {}, {}, TeachingPlatform::zoom, "Anna", 1500, "Zoom: \"zoom\" found"},
    {"lingoace_lesson", "LingoAce Lesson: Li Wei", 60, {}, {}, {}, TeachingPlatform::lingoAce, "Li Wei", 3000, "\"lingoace\" found"},
    {"teams_link_in_notes", "Maria", 45, {}, "Join: " + teamsLink.toString(), {}, TeachingPlatform::microsoftTeams, "Maria", 2700, "teams.microsoft.com"},
    {"name_only", "Maria", 45, {}, {}, {}, TeachingPlatform::onlineLesson, "Maria", 2700, "Online Lesson: the title looks like a student's name"},
    {"name_only_too_short", "Maria", 5, {}, {}, {}, {}, "", 0, "too short"},
    {"name_only_too_long", "Maria", 91, {}, {}, {}, {}, "", 0, "too long"},
    {"name_only_ten_minutes", "Maria", 10, {}, {}, {}, TeachingPlatform::onlineLesson, "Maria", 600, ""},
    {"name_only_ninety_minutes", "Maria", 90, {}, {}, {}, TeachingPlatform::onlineLesson, "Maria", 5400, ""},
    {"short_with_zoom_link", "Maria", 5, {}, {}, zoomLink, TeachingPlatform::zoom, "Maria", 300, "zoom.us"},
    {"sixty_one_minutes", "Maria", 61, {}, {}, {}, TeachingPlatform::onlineLesson, "Maria", 3000, ""},
    {"sixty_two_minutes", "Maria", 62, {}, {}, {}, TeachingPlatform::onlineLesson, "Maria", 3720, ""},
    {"fifty_nine_and_a_half", "Maria", 59.5, {}, {}, {}, TeachingPlatform::onlineLesson, "Maria", 3000, ""},
    {"twenty_nine_minutes", "Maria", 29, {}, {}, {}, TeachingPlatform::onlineLesson, "Maria", 1500, ""},
    {"thirty_two_minutes", "Maria", 32, {}, {}, {}, TeachingPlatform::onlineLesson, "Maria", 1920, ""},
    {"team_meeting", "Team meeting", 30, {}, {}, {}, {}, "", 0, "\"meeting\""},
    {"blocker_before_platform", "Lunch on Zoom", 30, {}, {}, {}, {}, "", 0, "\"lunch\""},
    {"blocker_inside_word", "Breakfast with Anna", 30, {}, {}, {}, {}, "", 0, "\"break\""},
    {"blocker_only_in_title", "Anna", 30, "Gym hall", {}, {}, TeachingPlatform::onlineLesson, "Anna", 1500, ""},
    {"exclamation_mark", "Anna!", 30, {}, {}, {}, {}, "", 0, "character \"!\" (U+0021)"},
    {"typographic_apostrophe", QStringLiteral("O\u2019Brien"), 30, {}, {}, {}, {}, "", 0, "U+2019"},
    {"ascii_apostrophe", "O'Brien", 30, {}, {}, {}, TeachingPlatform::onlineLesson, "O'Brien", 1500, ""},
    {"emoji", QStringLiteral("Anna \U0001F600"), 30, {}, {}, {}, {}, "", 0, "U+1F600"},
    {"every_occurrence_removed", "ZOOM zoom Zoom - Anna Lesson Class", 30, {}, {}, {}, TeachingPlatform::zoom, "Anna", 1500, ""},
    {"words_folded_for_diacritics", QStringLiteral("Z\u00F3om - \u00C1nna Less\u00F3n"), 30, {}, {}, {}, TeachingPlatform::onlineLesson, QStringLiteral("\u00C1nna"), 1500, ""},
    {"text_joined_by_a_removal_goes_with_a_later_word", "ZoZoomom Anna", 30, {}, {}, {}, TeachingPlatform::zoom, "Anna", 1500, ""},
    {"line_break_in_title", "Anna\nBerg", 30, {}, {}, {}, {}, "", 0, "U+000A"},
    {"focus_time", "Focus time", 60, {}, {}, {}, TeachingPlatform::onlineLesson, "Focus time", 3000, ""},
    {"cjk_name", QStringLiteral("\u738B\u5C0F\u660E"), 30, {}, {}, {}, TeachingPlatform::onlineLesson, QStringLiteral("\u738B\u5C0F\u660E"), 1500, ""},
    {"cjk_extension_b", QStringLiteral("\U00020000\u5C0F"), 30, {}, {}, {}, TeachingPlatform::onlineLesson, QStringLiteral("\U00020000\u5C0F"), 1500, ""},
    {"tuokeyun_trailing_number", QStringLiteral("\u62D3\u8BFE\u4E91 \u738B\u5C0F\u660E 3"), 30, {}, {}, {}, TeachingPlatform::onlineLesson, QStringLiteral("\u738B\u5C0F\u660E"), 1500, ""},
    {"number_kept_without_tuokeyun", "Anna 3", 30, {}, {}, {}, TeachingPlatform::onlineLesson, "Anna 3", 1500, ""},
    {"platform_name_only", "Zoom", 30, {}, {}, {}, TeachingPlatform::zoom, "Student", 1500, ""},
    {"untitled_zoom_location", "", 30, "https://zoom.us/j/1", {}, {}, TeachingPlatform::zoom, "Student", 1500, ""},
    {"untitled_nothing_else", "", 30, {}, {}, {}, {}, "", 0, "empty title"},
    {"empty_brackets_fallback", "Zoom ()", 30, {}, {}, {}, TeachingPlatform::zoom, "()", 1500, ""},
    {"esl_inside_word", "Leslie", 30, {}, {}, {}, TeachingPlatform::onlineLesson, "Lie", 1500, ""},
    {"ends_at_start", "Maria", 0, {}, {}, {}, {}, "", 0, "invalid span"},
    {"ends_before_start", "Zoom Maria", -30, {}, {}, {}, {}, "", 0, "invalid span"},
    {"lingoace_beats_zoom_link", "LingoAce Tom", 30, {}, {}, zoomLink, TeachingPlatform::lingoAce, "Tom", 1500, ""},
    {"lingo_ace_spaced", "Lingo Ace - Tom", 30, {}, {}, {}, TeachingPlatform::lingoAce, "Tom", 1500, "\"lingo ace\""},
    {"ms_teams", "MS Teams: Tom", 30, {}, {}, {}, TeachingPlatform::microsoftTeams, "Tom", 1500, "\"ms teams\""},
    {"microsoft_teams_words", "Tom", 30, "Microsoft Teams Meeting", {}, {}, TeachingPlatform::microsoftTeams, "Tom", 1500, "\"microsoft teams\""},
    {"zoom_com_domain", "Tom", 30, {}, {}, QUrl("https://app.zoom.com/wc/1"), TeachingPlatform::zoom, "Tom", 1500, "\"zoom.com\""},
    {"google_meet_link", "Tom", 30, {}, "https://meet.google.com/abc-defg-hij", {}, TeachingPlatform::googleMeet, "Tom", 1500, "meet.google.com"},
    {"google_meet_words", "Google Meet | Tom", 30, {}, {}, {}, TeachingPlatform::googleMeet, "Tom", 1500, ""},
    {"meeting_with_platform_is_lesson", "Zoom meeting Tom", 30, {}, {}, {}, TeachingPlatform::zoom, "meeting Tom", 1500, ""},
    {"diacritics_removed_from_name_only", QStringLiteral("Z\u00D3OM Cl\u00C0SS - Tom"), 30, {}, {}, {}, TeachingPlatform::onlineLesson, "Tom", 1500, ""},
    {"removed_words_in_order", "Online Lesson [ESL] Class - Ana", 45, {}, {}, {}, TeachingPlatform::onlineLesson, "Ana", 2700, ""},
    {"lowercase_code_kept", "Zoom - Anna (cn)", 30, {}, {}, {}, TeachingPlatform::zoom, "Anna cn", 1500, ""},
    {"separators_collapse", QStringLiteral("Zoom \u2014 Anna \u2022 Berg \u3010VIP\u3011"), 30, {}, {}, {}, TeachingPlatform::zoom, "Anna Berg VIP", 1500, ""},
    {"long_name_counts_graphemes", QString(48, QChar(u'a')), 30, {}, {}, {}, TeachingPlatform::onlineLesson, QString(48, QChar(u'a')), 1500, ""},
    {"name_too_long", QString(49, QChar(u'a')), 30, {}, {}, {}, {}, "", 0, "49 characters"},
    {"combining_marks_are_one_character", accented48, 30, {}, {}, {}, TeachingPlatform::onlineLesson, accented48, 1500, ""},
    {"connecting_with", "Zoom lesson with Anna", 30, {}, {}, {}, TeachingPlatform::zoom, "Anna", 1500, ""},
    {"connecting_with_capitalised", "Zoom With Anna Berg (CN)", 30, {}, {}, {}, TeachingPlatform::zoom, "Anna Berg", 1500, ""},
    {"connecting_w_slash_spaced", "Zoom Lesson w/ Anna", 30, {}, {}, {}, TeachingPlatform::zoom, "Anna", 1500, ""},
    {"connecting_w_slash_joined", "Zoom w/Anna", 30, {}, {}, {}, TeachingPlatform::zoom, "Anna", 1500, ""},
    {"connecting_for", "LingoAce class for Li Wei", 60, {}, {}, {}, TeachingPlatform::lingoAce, "Li Wei", 3000, ""},
    {"connecting_mit", "Zoom Lesson mit Jonas (DE)", 30, {}, {}, {}, TeachingPlatform::zoom, "Jonas", 1500, ""},
    {"connecting_avec", QStringLiteral("Google Meet avec Chlo\u00E9"), 30, {}, {}, {}, TeachingPlatform::googleMeet, QStringLiteral("Chlo\u00E9"), 1500, ""},
    {"connecting_con", QStringLiteral("Zoom con Luc\u00EDa"), 30, {}, {}, {}, TeachingPlatform::zoom, QStringLiteral("Luc\u00EDa"), 1500, ""},
    {"connecting_com", QStringLiteral("Zoom: com Jo\u00E3o"), 30, {}, {}, {}, TeachingPlatform::zoom, QStringLiteral("Jo\u00E3o"), 1500, ""},
    {"connecting_he", QStringLiteral("Zoom \u548C \u738B\u5C0F\u660E"), 30, {}, {}, {}, TeachingPlatform::zoom, QStringLiteral("\u738B\u5C0F\u660E"), 1500, ""},
    {"connecting_yu_with_tuokeyun", QStringLiteral("\u62D3\u8BFE\u4E91 \u4E0E \u738B\u5C0F\u660E 3"), 30, {}, {}, {}, TeachingPlatform::onlineLesson, QStringLiteral("\u738B\u5C0F\u660E"), 1500, ""},
    {"connecting_in_name_only_title", "With Anna", 30, {}, {}, {}, TeachingPlatform::onlineLesson, "Anna", 1500, ""},
    {"connecting_word_only_kept", "Zoom with", 30, {}, {}, {}, TeachingPlatform::zoom, "with", 1500, ""},
    {"connecting_w_slash_only_kept", "Zoom w/", 30, {}, {}, {}, TeachingPlatform::zoom, "w/", 1500, ""},
    {"connecting_word_only_name_only_title", "for", 30, {}, {}, {}, TeachingPlatform::onlineLesson, "for", 1500, ""},
    {"connecting_word_later_kept", "Zoom Anna with Ben", 30, {}, {}, {}, TeachingPlatform::zoom, "Anna with Ben", 1500, ""},
    {"name_beginning_like_a_connecting_word", "Zoom Conan Withers", 30, {}, {}, {}, TeachingPlatform::zoom, "Conan Withers", 1500, ""},
    {"cjk_name_beginning_with_he_kept", QStringLiteral("Zoom \u548C\u5C0F\u660E"), 30, {}, {}, {}, TeachingPlatform::zoom, QStringLiteral("\u548C\u5C0F\u660E"), 1500, ""},
};
// clang-format on

class CalendarLessonParserCases : public ::testing::TestWithParam<ParserCase> {};

// Each row runs as its own test with a new parser, so no decision from an earlier row can
// influence a later one.
TEST_P(CalendarLessonParserCases, decidesLessonPlatformNameAndDuration) {
    const ParserCase& c = GetParam();
    const CalendarLessonParser parser(PlatformProfile::defaults());
    // The end is derived from the row's minutes: 61 gives start + 3660 seconds, -30 gives an end
    // 1800 seconds before the start.
    const CalendarLessonEvent event{c.title,    start,   start + c.minutes * 60,
                                    c.location, c.notes, c.url};
    const auto verdict = parser.explain(event);
    // Checked ahead of the branch below because refusals and lessons both carry a reason. The
    // streamed text shows the full reason when the fragment is not found.
    EXPECT_TRUE(verdict.reason.contains(c.reason)) << verdict.reason.toStdString();
    // For a refused event the student and duration columns are mere fillers and are not compared.
    if (!c.platform) {
        EXPECT_FALSE(verdict.lesson);
        return;
    }
    // ASSERT leaves the test here on failure; the dereference below would be undefined on an empty
    // optional.
    ASSERT_TRUE(verdict.lesson);
    const Lesson& lesson = *verdict.lesson;
    EXPECT_EQ(lesson.platform, *c.platform);
    EXPECT_EQ(lesson.studentName, c.student);
    // Shortening takes time off the end: a 30-minute event still starts on time and lasts 1500
    // seconds.
    EXPECT_EQ(lesson.startTime, start);
    EXPECT_DOUBLE_EQ(lesson.duration, c.duration);
    // value() would return a default-constructed profile for a missing key, so this comparison
    // relies on defaults() having an entry for each platform in the table.
    EXPECT_EQ(lesson.profile, PlatformProfile::defaults().value(*c.platform));
    // The id differs from one call to the next, so the test can ask for no more than a non-null
    // one.
    EXPECT_FALSE(lesson.id.isNull());
}

// The lambda replaces the default numeric suffix with the row's name, which makes a single case
// selectable with a test filter.
INSTANTIATE_TEST_SUITE_P(AllCases, CalendarLessonParserCases, ::testing::ValuesIn(parserCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Bea and Ada start at the same time and Bea comes first in the input, so she has to stay ahead of
// Ada. A sort that broke ties by name, or an unstable one, could swap them.
TEST(CalendarLessonParser, sortsStablyByStart) {
    const Date ten = at(2026, 3, 2, 10, 0);
    const Date nine = at(2026, 3, 2, 9, 0);
    const QList<Lesson> sorted = CalendarLessonParser::sortedByStart(
        {test::makeLesson("Bea", TeachingPlatform::zoom, ten, 1800),
         test::makeLesson("Carl", TeachingPlatform::onlineLesson, nine, 1800),
         test::makeLesson("Ada", TeachingPlatform::zoom, ten, 1800)});
    ASSERT_EQ(sorted.size(), 3);
    EXPECT_EQ(sorted[0].studentName, "Carl");
    EXPECT_EQ(sorted[1].studentName, "Bea");
    EXPECT_EQ(sorted[2].studentName, "Ada");
    EXPECT_TRUE(CalendarLessonParser::sortedByStart({}).isEmpty());
}

// Explains several events titled "Anna" with one parser. Whatever the parser keeps between calls,
// start and id must belong to the current call, and a change in length or link must lead to a new
// decision.
TEST(CalendarLessonParser, remembersDecisionsByTextsAndLength) {
    const CalendarLessonParser parser(PlatformProfile::defaults());
    const Date ten = at(2026, 3, 2, 10, 0);
    const Date eleven = at(2026, 3, 2, 11, 0);
    const CalendarLessonEvent morning{"Anna", ten, ten + 1800, {}, {}, {}};
    // Same texts and same 1800 seconds as morning, one hour later: the decision is the same, the
    // start is not.
    const CalendarLessonEvent later{"Anna", eleven, eleven + 1800, {}, {}, {}};
    // Differs from later in length alone. Five minutes are too few for a bare name, so reusing the
    // decision by title would wrongly yield a lesson.
    const CalendarLessonEvent tooShort{"Anna", eleven, eleven + 300, {}, {}, {}};
    // Differs from tooShort just by its link, which is enough to turn the refusal into a Zoom
    // lesson; the link therefore has to count when decisions are told apart.
    const CalendarLessonEvent withLink{"Anna", eleven, eleven + 300, {}, {}, zoomLink};
    const auto first = parser.explain(morning);
    const auto again = parser.explain(later);
    ASSERT_TRUE(first.lesson && again.lesson);
    EXPECT_EQ(again.lesson->startTime, eleven);
    EXPECT_NE(again.lesson->id, first.lesson->id);
    EXPECT_EQ(again.lesson->studentName, "Anna");
    EXPECT_FALSE(parser.explain(tooShort).lesson);
    ASSERT_TRUE(parser.explain(withLink).lesson);
    EXPECT_EQ(parser.explain(withLink).lesson->platform, TeachingPlatform::zoom);
    // Returning to the first event after the others must give the first reason again, yet a new
    // id: ids belong to a call, not to an event.
    EXPECT_EQ(parser.explain(morning).reason, first.reason);
    EXPECT_NE(parser.explain(morning).lesson->id, first.lesson->id);
}

// A platform that is recognised but has no profile means no lesson. The event does not fall back
// to Online Lesson, although "Anna" alone would pass as one.
TEST(CalendarLessonParser, skipsPlatformsWithoutProfile) {
    // A local copy, so removing an entry leaves the defaults used by other tests untouched.
    QHash<TeachingPlatform, PlatformProfile> profiles = PlatformProfile::defaults();
    profiles.remove(TeachingPlatform::zoom);
    const CalendarLessonParser parser(profiles);
    const CalendarLessonEvent zoom{"Zoom Anna", start, start + 1800, {}, {}, {}};
    EXPECT_FALSE(parser.explain(zoom).lesson);
    EXPECT_EQ(parser.explain(zoom).reason, "no profile for Zoom");
    const CalendarLessonEvent nameOnly{"Anna", start, start + 1800, {}, {}, {}};
    EXPECT_TRUE(parser.explain(nameOnly).lesson);
}

} // namespace
} // namespace tavrin

namespace tavrin {

// Compares a title of over a million characters with the same title cut at
// limits::titleCharacters. Equal student names show that nothing beyond the limit takes part in
// the decision.
TEST(CalendarLessonParser, onlyTheStartOfAHugeTitleDecides) {
    const CalendarLessonParser parser(PlatformProfile::defaults());
    CalendarLessonEvent huge;
    huge.title = QStringLiteral("Zoom - Anna ") + QString(1 << 20, u'x');
    huge.startDate = test::at(2026, 3, 2, 9, 0);
    huge.endDate = huge.startDate + 1800;
    CalendarLessonEvent cut = huge;
    cut.title = huge.title.left(limits::titleCharacters);
    const auto verdict = parser.explain(huge);
    ASSERT_TRUE(verdict.lesson);
    EXPECT_EQ(verdict.lesson->platform, TeachingPlatform::zoom);
    EXPECT_EQ(verdict.lesson->studentName, parser.explain(cut).lesson->studentName);
    EXPECT_LE(verdict.lesson->studentName.size(), limits::titleCharacters);

    // A cut never splits a character outside the Basic Multilingual Plane.
    CalendarLessonEvent emoji = huge;
    // "Zoom - " has 7 UTF-16 units, and titleCharacters - 8 letters bring the text to one unit
    // below the limit. The emoji's high surrogate thus takes the last permitted unit and its low
    // surrogate falls outside, so a plain cut at the limit would leave half a character.
    emoji.title = QStringLiteral("Zoom - ") + QString(limits::titleCharacters - 8, u'a') +
                  QStringLiteral("😀 and more");
    const auto named = parser.explain(emoji);
    ASSERT_TRUE(named.lesson);
    // A trailing high surrogate would be the sign of such a split pair.
    EXPECT_FALSE(named.lesson->studentName.back().isHighSurrogate());
}

} // namespace tavrin
