// The drawing commands speak the language of their environment, as the app does: Simplified
// Chinese where the desktop asks for it, English (the source texts, unchanged) under the C and
// en_US locales and wherever Tavrin has no translation. JSON keys and machine values never
// change.
#include "CliProcess.h"
#include "TestEnvironment.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Runs the drawing commands of tavrin-cli under chosen language variables and compares the texts
// in their JSON with the expected Chinese or English. Each test builds an environment with
// speaking, hands it to runCli and reads the result. Banner lines come from a table of cases,
// while the PNG, panel and help have tests of their own. Keys, states, badges and topic names are
// compared with the same English values whatever the language. This printer stands outside the
// namespaces because GoogleTest looks for it beside QString, which is global.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tavrin {
namespace {

using test::CliRun;

// The test's environment with only the given language variables, e.g. {"LANGUAGE", "zh_CN"}.
QProcessEnvironment speaking(const QList<std::pair<const char*, const char*>>& variables) {
    // Starts from the whole environment, since the command still needs the rest of it, such as its
    // home and paths.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These outrank one another: LANGUAGE comes before LC_ALL, then LC_MESSAGES, then LANG. One
    // left over from the desktop could override the case's own choice.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : variables)
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    return environment;
}

// LANGUAGE stands alone here, without LANG: the tests expect it to be enough to get Chinese.
const QList<std::pair<const char*, const char*>> chinese{{"LANGUAGE", "zh_CN"}};
// The C locale with UTF-8 text, under which the English source texts are expected.
const QList<std::pair<const char*, const char*>> posix{{"LANG", "C.UTF-8"}};

// One banner and its three expected lines. The arguments must begin with --state and its value,
// because the test reads the state back from the second place.
struct BannerCase {
    const char* name;
    QList<std::pair<const char*, const char*>> language;
    QStringList arguments;
    const char* title;
    const char* studentLine;
    const char* informationLine;
};

// Without this printer GoogleTest would show a failing case as raw bytes.
void PrintTo(const BannerCase& c, std::ostream* out) {
    *out << c.name;
}

class LanguageCliBanner : public ::testing::TestWithParam<BannerCase> {};

TEST_P(LanguageCliBanner, showsItsLinesInTheLanguage) {
    const BannerCase& c = GetParam();
    // The command's name goes before the case's arguments and --json after them, so a row holds
    // just what sets it apart.
    const CliRun run = test::runCli(QStringList{"banner"} + c.arguments + QStringList{"--json"},
                                    speaking(c.language));
    // Stops here on failure, as the checks below need the JSON of a run that succeeded.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject banner = run.json();
    // QJsonObject gives its keys sorted, so this list is alphabetical. It also fails on a key too
    // many or a translated one.
    EXPECT_EQ(banner.keys(), (QStringList{"informationLine", "state", "studentLine", "title"}));
    // The state comes back exactly as it was given, for example wrapUp, under Chinese too.
    EXPECT_EQ(banner["state"], c.arguments.value(1));
    EXPECT_EQ(banner["title"], QString::fromUtf8(c.title));
    EXPECT_EQ(banner["studentLine"], QString::fromUtf8(c.studentLine));
    EXPECT_EQ(banner["informationLine"], QString::fromUtf8(c.informationLine));
}

// Within joinPlatform the seconds decide the title: 45 gives the call to join, 25 gives the
// countdown. Rows without --platform expect Zoom. The wrapUp rows expect 300 seconds to read as 6
// minutes in both languages.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageCliBanner,
    ::testing::Values(
        BannerCase{"prepareInChinese",
                   chinese,
                   {"--state", "prepare"},
                   "距下一节课还有 4 分钟",
                   "Anna",
                   "下一节课：Anna"},
        // LANG alone names the language too.
        BannerCase{"wrapUpInChineseFromLang",
                   {{"LANG", "zh_CN.UTF-8"}},
                   {"--state", "wrapUp", "--starts-in", "300"},
                   "收尾：Anna",
                   "下一节课：Ben",
                   "6 分钟后开始"},
        BannerCase{"joinOnlineLessonInChinese",
                   chinese,
                   {"--state", "joinPlatform", "--platform", "Online Lesson", "--starts-in", "45"},
                   "立即加入课程",
                   "Anna",
                   "准备开始"},
        // A name keeps its own letters where the title has no capitals.
        BannerCase{"joinZoomInChinese",
                   chinese,
                   {"--state", "joinPlatform", "--starts-in", "45"},
                   "立即加入 Zoom",
                   "Anna",
                   "准备开始"},
        BannerCase{"countdownInChinese",
                   chinese,
                   {"--state", "joinPlatform", "--starts-in", "25"},
                   "25 秒",
                   "Anna",
                   "准备开始"},
        BannerCase{"startNowInChinese",
                   chinese,
                   {"--state", "startNow"},
                   "立即开始",
                   "Anna",
                   "课程现在开始"},
        BannerCase{"prepareUnderPosix",
                   posix,
                   {"--state", "prepare"},
                   "4 MIN BEFORE NEXT LESSON",
                   "Anna",
                   "Next lesson is Anna"},
        BannerCase{"wrapUpInAmericanEnglish",
                   {{"LANG", "en_US.UTF-8"}},
                   {"--state", "wrapUp", "--starts-in", "300"},
                   "FINISH UP ANNA",
                   "Next lesson is Ben",
                   "Starts in 6 minutes"},
        // The languages in the teacher's order: the first one translated, English first or not.
        BannerCase{"frenchThenChineseGivesChinese",
                   {{"LANGUAGE", "fr_FR:zh_CN"}},
                   {"--state", "prepare"},
                   "距下一节课还有 4 分钟",
                   "Anna",
                   "下一节课：Anna"},
        BannerCase{"englishThenChineseGivesEnglish",
                   {{"LANGUAGE", "en_GB:zh_CN"}},
                   {"--state", "prepare"},
                   "4 MIN BEFORE NEXT LESSON",
                   "Anna",
                   "Next lesson is Anna"},
        // No French translation: English, the source, is the fallback.
        BannerCase{"joinInFrenchFallsBackToEnglish",
                   {{"LANGUAGE", "fr_FR"}, {"LANG", "fr_FR.UTF-8"}},
                   {"--state", "joinPlatform", "--starts-in", "45"},
                   "JOIN ZOOM NOW",
                   "Anna",
                   "Get ready to start"}),
    [](const auto& info) { return std::string(info.param.name); });

// The PNG is the banner whose lines --json gives: drawn in Chinese, it is not the English one.
TEST(LanguageCli, theBannerPngIsDrawnInTheLanguage) {
    const QTemporaryDir folder(test::testHome() + QStringLiteral("/language-XXXXXX"));
    // One run both draws the picture and prints its texts, so the JSON checked below belongs to
    // the PNG compared after it.
    const auto render = [&](const auto& language, const QString& png) {
        return test::runCli({"banner", "--state", "oneMinuteWarning", "--png", png, "--json"},
                            speaking(language));
    };
    const QString chinesePng = folder.filePath(QStringLiteral("zh.png"));
    const QString englishPng = folder.filePath(QStringLiteral("en.png"));
    const CliRun zh = render(chinese, chinesePng);
    const CliRun en = render(posix, englishPng);
    ASSERT_EQ(zh.exitCode, 0) << zh.err.toStdString();
    ASSERT_EQ(en.exitCode, 0) << en.err.toStdString();
    EXPECT_EQ(zh.json()["title"], QStringLiteral("距下一节课还有 1 分钟"));
    EXPECT_EQ(zh.json()["informationLine"], QStringLiteral("打开课程，准备开始"));
    EXPECT_EQ(en.json()["title"], QStringLiteral("1 MINUTE BEFORE NEXT LESSON"));
    const QImage chineseImage(chinesePng);
    const QImage englishImage(englishPng);
    // A missing or undecodable file loads as a null image, which would make the comparisons below
    // meaningless.
    ASSERT_FALSE(chineseImage.isNull());
    ASSERT_FALSE(englishImage.isNull());
    // The language changes what is drawn, not the size of the banner.
    EXPECT_EQ(chineseImage.size(), englishImage.size());
    // QImage compares pixels here, not file names or bytes.
    EXPECT_NE(chineseImage, englishImage);
}

// The time carries its own offset, so the moment does not depend on the machine's zone.
// --no-manual keeps saved manual lessons out of the rows.
QStringList panelAt(const char* at) {
    return {"panel", "--calendar", TAVRIN_TEST_DATA_DIR "/panel/day.ics", "--no-manual", "--at",
            at,      "--json"};
}

// A row's display text follows the language; its badge, status and platform are machine values.
TEST(LanguageCli, thePanelsDisplayTextsFollowTheLanguageAndItsValuesDoNot) {
    struct Expected {
        QList<std::pair<const char*, const char*>> language;
        QStringList statusTexts;
    };
    // en_US must give the same words as the C locale: English is the source, not a translation.
    for (const Expected& c :
         {Expected{chinese, {"已结束", "进行中", "还有 2 小时 10 分钟"}},
          Expected{posix, {"Completed", "In progress", "in 2h 10m"}},
          Expected{{{"LANG", "en_US.UTF-8"}}, {"Completed", "In progress", "in 2h 10m"}}}) {
        // At 11:50 the third lesson is 2 hours 10 minutes away, so it starts at 14:00.
        const CliRun run = test::runCli(panelAt("2026-03-02T11:50:00+01:00"), speaking(c.language));
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonArray rows = run.json()["rows"].toArray();
        // Each list collects one column in row order, so a single comparison checks the texts,
        // their order and the number of rows.
        QStringList statusTexts, badges, statuses, platforms;
        for (const QJsonValue& row : rows) {
            statusTexts << row["statusText"].toString();
            badges << row["badge"].toString();
            statuses << row["status"].toString();
            platforms << row["platform"].toString();
        }
        // The language's first value labels a failure, so a case needs at least one variable.
        EXPECT_EQ(statusTexts, c.statusTexts) << c.language.front().second;
        // Expected values stand outside the cases because they are the same for each language. The
        // finished lesson has an empty badge.
        EXPECT_EQ(badges, (QStringList{"", "IN PROGRESS", "NEXT"}));
        EXPECT_EQ(statuses, (QStringList{"completed", "inProgress", "upcoming"}));
        EXPECT_EQ(platforms, (QStringList{"LingoAce", "Online Lesson", "Google Meet"}));
    }
}

TEST(LanguageCli, thePanelsEmptyAndErrorTextsAreInChinese) {
    // A day without lessons is a success, with a text to show in place of rows.
    const CliRun empty = test::runCli(panelAt("2026-03-03T10:00:00+01:00"), speaking(chinese));
    ASSERT_EQ(empty.exitCode, 0) << empty.err.toStdString();
    EXPECT_EQ(empty.json()["emptyText"], QStringLiteral("今天日历中没有课程"));

    const CliRun failed = test::runCli({"panel", "--calendar", "/nonexistent/a.ics", "--no-manual",
                                        "--at", "2026-03-02T10:00:00+01:00", "--json"},
                                       speaking(chinese));
    // The status is 1, yet the JSON is still printed and carries the translated error.
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.json()["errorText"], QStringLiteral("无法加载今天的课程。"));

    // With no calendar given, the panel invites the teacher to connect one, and its empty text
    // differs from that of a free day.
    const CliRun none = test::runCli(
        {"panel", "--no-manual", "--at", "2026-03-02T10:00:00+01:00", "--json"}, speaking(chinese));
    EXPECT_EQ(none.json()["invitationText"], QStringLiteral("连接日历"));
    EXPECT_EQ(none.json()["emptyText"], QStringLiteral("尚未连接日历"));
}

// The help is searched in the words it shows.
TEST(LanguageCli, helpIsSearchedInTheLanguageItIsShownIn) {
    const auto search = [](const char* text, const auto& language) {
        const CliRun run =
            test::runCli({"window", "help", "--search", text, "--json"}, speaking(language));
        // An EXPECT, since an ASSERT cannot be used in a lambda that returns a value.
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.json()["visibleTopics"].toArray();
    };
    EXPECT_EQ(search("故障排除", chinese), (QJsonArray{"troubleshooting"}));
    // The Chinese word finds nothing in English help: just the shown language is searched. The
    // topic's name in the result stays English.
    EXPECT_EQ(search("故障排除", posix), QJsonArray());
    EXPECT_EQ(search("Troubleshooting", posix), (QJsonArray{"troubleshooting"}));
}

} // namespace
} // namespace tavrin
