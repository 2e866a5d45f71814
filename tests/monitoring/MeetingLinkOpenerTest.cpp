/*
 * Checks how a meeting link is routed to a desktop app or to the browser. The app is tried first
 * when the setting allows it, the link can be turned into an app link and the desktop has a
 * handler for that scheme; if the app fails, the web link is tried next. The caller gets one
 * outcome, from the last attempt. Fakes supply the handlers and the openings that succeed, and the
 * order of attempted links is compared with the case table.
 */
#include "monitoring/MeetingLinkOpener.h"

#include "TestEnvironment.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The desktop's handlers: the schemes it is told to know.
class FakeSchemeHandlers final : public SchemeHandlerProviding {
public:
    explicit FakeSchemeHandlers(QSet<QString> schemes)
        : schemes_(std::move(schemes)) {}
    bool hasHandler(const QString& scheme) const override { return schemes_.contains(scheme); }

private:
    QSet<QString> schemes_;
};

// Records each link and opens those of the schemes it is told to; "no application opens it"
// for the others.
class SchemeOpener final : public LinkOpening {
public:
    explicit SchemeOpener(QSet<QString> opens)
        : opens_(std::move(opens)) {}
    // Answers before returning, so a second attempt started from the first one's callback is
    // already recorded when the test looks at tried.
    void open(const QUrl& url, Done done) override {
        tried.append(url.toString(QUrl::FullyEncoded));
        if (opens_.contains(url.scheme()))
            done({});
        else
            done(std::unexpected(QStringLiteral("no application opens it")));
    }
    QStringList tried;

private:
    QSet<QString> opens_;
};

const QString zoomWeb = QStringLiteral("https://us02web.zoom.us/j/85012345678?pwd=Ab.c1");
// The app link is built from the web link: the number after /j/ becomes confno, and pwd is carried
// over unchanged.
const QString zoomApp =
    QStringLiteral("zoommtg://us02web.zoom.us/join?action=join&confno=85012345678&pwd=Ab.c1");
const QString teamsWeb = QStringLiteral(
    "https://teams.microsoft.com/l/meetup-join/19%3ameeting_abc%40thread.v2/0?context=%7b%7d");
// Here only the scheme changes and the host is dropped; path and query stay as they were,
// including the percent escapes.
const QString teamsApp =
    QStringLiteral("msteams:/l/meetup-join/19%3ameeting_abc%40thread.v2/0?context=%7b%7d");
const QString meetWeb = QStringLiteral("https://meet.google.com/abc-defg-hij");

// Handlers and opens are separate so that a case can have an installed app that still fails:
// "app_fails_browser_opens" has a zoommtg handler, but only https opens. The web link is tried
// even where handlers lacks https.
struct OpeningCase {
    const char* name;
    QString link;
    MeetingOpening setting;
    // The schemes the desktop has handlers for, and those whose opening then succeeds.
    QSet<QString> handlers;
    QSet<QString> opens;
    QStringList tried;
    bool opened;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << c.name;
}

const QSet<QString> web{QStringLiteral("https")};
const QSet<QString> zoomAndWeb{QStringLiteral("zoommtg"), QStringLiteral("https")};

// clang-format off
const OpeningCase openingCases[] = {
    {"zoom_app_installed", zoomWeb, MeetingOpening::appWhenInstalled, {"zoommtg"}, zoomAndWeb,
     {zoomApp}, true},
    {"teams_app_installed", teamsWeb, MeetingOpening::appWhenInstalled, {"msteams"},
     {"msteams"}, {teamsApp}, true},
    {"no_app_installed", zoomWeb, MeetingOpening::appWhenInstalled, {"msteams"}, web,
     {zoomWeb}, true},
    {"browser_asked_for", zoomWeb, MeetingOpening::browser, {"zoommtg"}, zoomAndWeb, {zoomWeb},
     true},
    {"service_without_app", meetWeb, MeetingOpening::appWhenInstalled, {"zoommtg"}, web,
     {meetWeb}, true},
    {"zoom_link_the_app_cannot_take", "https://zoom.us/my/anna.teacher",
     MeetingOpening::appWhenInstalled, {"zoommtg"}, zoomAndWeb,
     {"https://zoom.us/my/anna.teacher"}, true},
    {"app_fails_browser_opens", zoomWeb, MeetingOpening::appWhenInstalled, {"zoommtg"}, web,
     {zoomApp, zoomWeb}, true},
    {"nothing_opens", zoomWeb, MeetingOpening::appWhenInstalled, {"zoommtg"}, {},
     {zoomApp, zoomWeb}, false},
    {"nothing_opens_in_the_browser", meetWeb, MeetingOpening::browser, {}, {}, {meetWeb}, false},
};
// clang-format on

class MeetingLinkOpenerCases : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(MeetingLinkOpenerCases, opensTheMeetingWhereTheTeacherAskedAndSaysWhetherItOpened) {
    const OpeningCase& c = GetParam();
    // A folder of its own gives each case a fresh settings file, so one case's setting cannot leak
    // into the next.
    QTemporaryDir folder(test::testHome() + QStringLiteral("/meetings-XXXXXX"));
    auto settings = std::make_shared<AppSettings>(
        std::make_shared<QSettings>(folder.filePath("Tavrin.conf"), QSettings::IniFormat), nullptr);
    settings->setOpenMeetingsIn(c.setting);
    auto opener = std::make_shared<SchemeOpener>(c.opens);
    MeetingLinkOpener meetings(opener, std::make_shared<FakeSchemeHandlers>(c.handlers), settings);
    std::optional<LinkOpening::Result> outcome;
    meetings.open(QUrl(c.link), [&](const LinkOpening::Result& result) { outcome = result; });
    QStringList expected;
    // Passes the expected links through the same QUrl encoding as the recorded ones, so a
    // difference in spelling alone cannot fail the comparison.
    for (const QString& link : c.tried)
        expected.append(QUrl(link).toString(QUrl::FullyEncoded));
    EXPECT_EQ(opener->tried, expected);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->has_value(), c.opened);
    if (!c.opened) {
        EXPECT_EQ(outcome->error(), "no application opens it");
    }
}

INSTANTIATE_TEST_SUITE_P(AllCases, MeetingLinkOpenerCases, ::testing::ValuesIn(openingCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
