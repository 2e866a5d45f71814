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
    // Other services: their link on an online lesson is its join link, also from the notes.
    {"webex_in_notes", "Maria", {},
     "Plan: " + other + "\nJoin Webex meeting: https://acme.webex.com/acme/j.php?MTID=m1f2e3d",
     {}, TeachingPlatform::onlineLesson, "https://acme.webex.com/acme/j.php?MTID=m1f2e3d"},
    {"webex_help_page_is_no_meeting", "Maria", {},
     "Help: https://help.webex.com/en-us/article/n62wi3c", {}, TeachingPlatform::onlineLesson,
     ""},
    {"jitsi_in_notes", "Maria", {}, "Room: https://meet.jit.si/MariaEnglish42", {},
     TeachingPlatform::onlineLesson, "https://meet.jit.si/MariaEnglish42"},
    {"self_hosted_jitsi_in_url_before_notes", "Maria", {},
     "Backup room: https://meet.jit.si/MariaBackup", QUrl("https://jitsi.school.example/Maria"),
     TeachingPlatform::onlineLesson, "https://jitsi.school.example/Maria"},
    {"self_hosted_jitsi_in_notes_not_taken", "Maria", {},
     "Room: https://jitsi.school.example/Maria", {}, TeachingPlatform::onlineLesson, ""},
    {"whereby_in_location", "Maria", "https://whereby.com/maria-english", {}, {},
     TeachingPlatform::onlineLesson, "https://whereby.com/maria-english"},
    {"skype_in_notes", "Maria", {}, "Skype: https://join.skype.com/aBcDeFgHiJkL", {},
     TeachingPlatform::onlineLesson, "https://join.skype.com/aBcDeFgHiJkL"},
    {"voov_in_notes", "Li Wei", {}, "VooV: https://voovmeeting.com/dm/2bXtC9kZ", {},
     TeachingPlatform::onlineLesson, "https://voovmeeting.com/dm/2bXtC9kZ"},
    {"tencent_meeting_in_notes", "Li Wei", {},
     QStringLiteral("\u817E\u8BAF\u4F1A\u8BAE: https://meeting.tencent.com/dm/aBc123"), {},
     TeachingPlatform::onlineLesson, "https://meeting.tencent.com/dm/aBc123"},
    {"lark_in_notes", "Li Wei", {}, "https://vc.larksuite.com/j/123456789", {},
     TeachingPlatform::onlineLesson, "https://vc.larksuite.com/j/123456789"},
    {"feishu_in_notes", "Li Wei", {}, "https://vc.feishu.cn/j/987654321", {},
     TeachingPlatform::onlineLesson, "https://vc.feishu.cn/j/987654321"},
    {"bigbluebutton_api_join", "Maria", {},
     "https://bbb.school.example/bigbluebutton/api/join?meetingID=eng&checksum=ab12", {},
     TeachingPlatform::onlineLesson,
     "https://bbb.school.example/bigbluebutton/api/join?meetingID=eng&checksum=ab12"},
    {"bigbluebutton_greenlight_room", "Maria", {}, "Room: https://bbb.school.example/b/mar-x2k-9pq",
     {}, TeachingPlatform::onlineLesson, "https://bbb.school.example/b/mar-x2k-9pq"},
    {"classin_in_notes", "Maria", {}, "ClassIn: https://www.eeo.cn/s/a/?c=ABC123", {},
     TeachingPlatform::onlineLesson, "https://www.eeo.cn/s/a/?c=ABC123"},
    {"zoom_china", "Zoom - Li", {}, "Plan: " + other + " https://zoom.com.cn/j/123456789", {},
     TeachingPlatform::zoom, "https://zoom.com.cn/j/123456789"},
    {"zoom_germany", "Zoom - Lena", {}, "Plan: " + other + " https://uni.zoom.de/j/123456789",
     {}, TeachingPlatform::zoom, "https://uni.zoom.de/j/123456789"},
    {"zoom_government", "Zoom - Ann", {}, "Plan: " + other + " https://agency.zoomgov.com/j/1618",
     {}, TeachingPlatform::zoom, "https://agency.zoomgov.com/j/1618"},
    {"look_alike_services_refused", "Maria", {},
     "https://webex.com.example.net/meet/x https://meet.jit.si.example.org/room "
     "https://evilwhereby.com/room https://vc.feishu.cn.example.com/j/1",
     {}, TeachingPlatform::onlineLesson, ""},
    {"platform_link_before_other_service", "Zoom - Anna", {},
     "Webex: https://acme.webex.com/meet/t Zoom: " + zoom, {}, TeachingPlatform::zoom, zoom},
    // Wrapped links are judged, and kept, as the link they wrap.
    {"safelinks_in_notes", "Maria", {},
     "Join: https://eur01.safelinks.protection.outlook.com/?url=https%3A%2F%2Fteams.microsoft.com"
     "%2Fl%2Fmeetup-join%2F19%253ameeting_x%2540thread.v2%2F0&data=05%7C01&reserved=0",
     {}, TeachingPlatform::microsoftTeams,
     "https://teams.microsoft.com/l/meetup-join/19%3ameeting_x%40thread.v2/0"},
    {"google_redirect_in_url", "Maria", {}, {},
     QUrl("https://www.google.com/url?q=https%3A%2F%2Fmeet.google.com%2Fabc-defg-hij&sa=D"),
     TeachingPlatform::googleMeet, meet},
    {"nested_wrappers", "Maria", {},
     "https://nam12.safelinks.protection.outlook.com/?url=https%3A%2F%2Fwww.google.com%2Furl%3Fq"
     "%3Dhttps%253A%252F%252Fmeet.jit.si%252FMariaRoom%26sa%3DD&data=1",
     {}, TeachingPlatform::onlineLesson, "https://meet.jit.si/MariaRoom"},
    {"wrapped_javascript_refused", "Maria",
     "https://nam12.safelinks.protection.outlook.com/?url=javascript%3Aalert(1)&data=1", {}, {},
     TeachingPlatform::onlineLesson, ""},
    {"wrapped_credentials_refused", "Maria", {}, {},
     QUrl("https://www.google.com/url?q=https%3A%2F%2Fuser%3Apw%40zoom.us%2Fj%2F1"),
     TeachingPlatform::zoom, ""},
    {"too_many_wrappers_refused", "Maria", {}, {},
     QUrl("https://www.google.com/url?q=" +
          QUrl::toPercentEncoding("https://www.google.com/url?q=" +
              QUrl::toPercentEncoding("https://www.google.com/url?q=" +
                  QUrl::toPercentEncoding("https://www.google.com/url?q=" +
                      QUrl::toPercentEncoding(meet))))),
     TeachingPlatform::googleMeet, ""},
    {"wrapper_without_its_parameter_is_a_link", "Maria",
     "https://nam12.safelinks.protection.outlook.com/help", {}, {},
     TeachingPlatform::onlineLesson, "https://nam12.safelinks.protection.outlook.com/help"},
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
    EXPECT_TRUE(JoinLink::isPlatformHost("zoom.com.cn", TeachingPlatform::zoom));
    EXPECT_TRUE(JoinLink::isPlatformHost("agency.zoomgov.com", TeachingPlatform::zoom));
    EXPECT_FALSE(JoinLink::isPlatformHost("acme.webex.com", TeachingPlatform::zoom));
}

// The name a Join button's tooltip gives a link, beside its host.
TEST(JoinLink, theTooltipNamesTheService) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://us02web.zoom.us/j/1", "Zoom: us02web.zoom.us"},
        {"https://teams.microsoft.com/l/meetup-join/x", "Microsoft Teams: teams.microsoft.com"},
        {"https://meet.google.com/abc-defg-hij", "Google Meet: meet.google.com"},
        {"https://class.lingoace.com/room/1", "LingoAce: class.lingoace.com"},
        {"https://acme.webex.com/meet/teacher", "Webex: acme.webex.com"},
        {"https://meet.jit.si/Room", "Jitsi: meet.jit.si"},
        {"https://jitsi.school.example/Room", "Jitsi: jitsi.school.example"},
        {"https://whereby.com/room", "Whereby: whereby.com"},
        {"https://join.skype.com/abc", "Skype: join.skype.com"},
        {"https://voovmeeting.com/dm/x", "VooV Meeting: voovmeeting.com"},
        {"https://meeting.tencent.com/dm/x", "Tencent Meeting: meeting.tencent.com"},
        {"https://vc.larksuite.com/j/1", "Lark: vc.larksuite.com"},
        {"https://vc.feishu.cn/j/1", "Feishu: vc.feishu.cn"},
        {"https://bbb.example.org/b/room", "BigBlueButton: bbb.example.org"},
        {"https://www.classin.com/room", "ClassIn: www.classin.com"},
        {"https://zoomgov.com/j/1", "Zoom: zoomgov.com"},
        {"https://example.com/lesson", "example.com"},
        {"https://zoom.us.example.com/j/1", "zoom.us.example.com"},
        {"https://www.webex.com/pricing", "www.webex.com"},
    };
    for (const auto& [url, shown] : cases)
        EXPECT_EQ(JoinLink::destinationText(QUrl(url)), shown) << url;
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
