#include "model/JoinLink.h"
#include "sources/CalendarLessonParser.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct JoinLinkCase {
    const char* name;
    QString title;
    std::optional<QString> location;
    std::optional<QString> notes;
    std::optional<QUrl> url;
    TeachingPlatform platform;
    // The lesson's expected link; empty for none.
    QString joinURL;
};

void PrintTo(const JoinLinkCase& c, std::ostream* os) {
    *os << c.name;
}

const QString zoom = QStringLiteral("https://us02web.zoom.us/j/123456789?pwd=abc");
const QString meet = QStringLiteral("https://meet.google.com/abc-defg-hij");
const QString teams = QStringLiteral("https://teams.microsoft.com/l/meetup-join/19%3ameeting");
const QString other = QStringLiteral("https://example.com/lesson-plan");

// clang-format off
const JoinLinkCase joinLinkCases[] = {
    {"link_in_url", "Zoom - Anna", {}, {}, QUrl(zoom), TeachingPlatform::zoom, zoom},
    {"link_in_location", "Zoom - Anna", zoom, {}, {}, TeachingPlatform::zoom, zoom},
    {"link_in_notes_among_others", "Maria", {},
     "Homework: " + other + "\nJoin: " + teams + ".\nSlides: https://slides.example.org/x", {},
     TeachingPlatform::microsoftTeams, teams},
    {"platform_link_preferred_over_unrelated_url", "Google Meet - Li", {}, "Meeting: " + meet,
     QUrl(other), TeachingPlatform::googleMeet, meet},
    {"unrelated_link_in_location_when_none_on_platform", "Zoom - Anna", other, {}, {},
     TeachingPlatform::zoom, other},
    {"unrelated_link_in_notes_not_taken", "Zoom - Anna", {}, "Plan: " + other, {},
     TeachingPlatform::zoom, ""},
    {"look_alike_host_not_zoom", "Zoom - Anna", "https://zoom.us.example.com/j/1",
     "Real one: " + zoom, {}, TeachingPlatform::zoom, zoom},
    {"look_alike_only_is_just_a_link", "Zoom - Anna", "https://zoom.us.example.com/j/1", {}, {},
     TeachingPlatform::zoom, "https://zoom.us.example.com/j/1"},
    {"javascript_link_never_kept", "Zoom - Anna", {}, {}, QUrl("javascript:alert(1)"),
     TeachingPlatform::zoom, ""},
    {"file_link_never_kept", "Zoom - Anna", "file:///etc/passwd", {}, QUrl("file:///home/x"),
     TeachingPlatform::zoom, ""},
    {"credentials_dropped", "Zoom - Anna", {}, {}, QUrl("https://user:secret@zoom.us/j/1"),
     TeachingPlatform::zoom, ""},
    {"control_character_dropped", "Zoom - Anna", QStringLiteral("https://zoom.us/j/1\u0007x"), {},
     {}, TeachingPlatform::zoom, ""},
    {"no_link", "Zoom - Anna (CN)", "Room 4", "Bring the book", {}, TeachingPlatform::zoom, ""},
    {"upper_case_scheme_and_host", "Zoom - Anna", "HTTPS://ZOOM.US/j/42", {}, {},
     TeachingPlatform::zoom, "https://zoom.us/j/42"},
};
// clang-format on

class CalendarJoinLinkCases : public ::testing::TestWithParam<JoinLinkCase> {};

TEST_P(CalendarJoinLinkCases, choosesTheLessonsMeetingLink) {
    const JoinLinkCase& c = GetParam();
    const Date start = test::at(2026, 3, 2, 10, 0);
    const CalendarLessonParser parser(PlatformProfile::defaults());
    const std::optional<Lesson> lesson =
        parser.explain({c.title, start, start + 1800, c.location, c.notes, c.url}).lesson;
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->platform, c.platform);
    if (c.joinURL.isEmpty()) {
        EXPECT_FALSE(lesson->joinURL) << lesson->joinURL->toString().toStdString();
    } else {
        ASSERT_TRUE(lesson->joinURL);
        EXPECT_EQ(lesson->joinURL->toString(QUrl::FullyEncoded),
                  QUrl(c.joinURL).toString(QUrl::FullyEncoded));
    }
}

INSTANTIATE_TEST_SUITE_P(AllCases, CalendarJoinLinkCases, ::testing::ValuesIn(joinLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JoinLink, platformHostsAndTheirSubdomainsOnly) {
    EXPECT_TRUE(JoinLink::isPlatformHost("zoom.us", TeachingPlatform::zoom));
    EXPECT_TRUE(JoinLink::isPlatformHost("US02WEB.zoom.us", TeachingPlatform::zoom));
    EXPECT_FALSE(JoinLink::isPlatformHost("zoom.us.example.com", TeachingPlatform::zoom));
    EXPECT_FALSE(JoinLink::isPlatformHost("notzoom.us", TeachingPlatform::zoom));
    EXPECT_FALSE(JoinLink::isPlatformHost("meet.google.com", TeachingPlatform::zoom));
    EXPECT_TRUE(JoinLink::isPlatformHost("class.lingoace.com", TeachingPlatform::lingoAce));
    EXPECT_FALSE(JoinLink::isPlatformHost("zoom.us", TeachingPlatform::onlineLesson));
}

TEST(JoinLink, keepsOnlyPlainWebLinks) {
    EXPECT_TRUE(JoinLink::fromText("https://zoom.us/j/1"));
    EXPECT_TRUE(JoinLink::fromText("  http://example.com/a  "));
    EXPECT_FALSE(JoinLink::fromText("zoom.us/j/1"));
    EXPECT_FALSE(JoinLink::fromText("ftp://example.com/a"));
    EXPECT_FALSE(JoinLink::fromText("https://"));
    EXPECT_FALSE(JoinLink::fromText("https://a@example.com/"));
    EXPECT_FALSE(JoinLink::fromText("https://example.com/%0Aevil"));
    EXPECT_FALSE(JoinLink::fromText(QStringLiteral("https://example.com/\u202Egnp.exe")));
    EXPECT_EQ(JoinLink::hostText(QUrl(QStringLiteral("https://b\u00FCcher.example/x"))),
              "xn--bcher-kva.example");
}

} // namespace
} // namespace tavrin
