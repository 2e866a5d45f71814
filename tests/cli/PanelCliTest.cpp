// tavrin-cli panel, run as the built executable.
#include "CliProcess.h"
#include "TestEnvironment.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// GoogleTest finds PrintTo by argument-dependent lookup and QString is declared in the global
// namespace, so this overload must stand outside tavrin. Without it a failed comparison of strings
// or lists of them would be hard to read.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tavrin {
namespace {

using test::CliRun;

// tavrin-cli panel with the arguments, in the locale.
CliRun runCli(const QStringList& arguments, const QString& locale = QStringLiteral("C")) {
    // The child starts from the test's own environment and LC_ALL is put on top. LC_ALL outranks
    // LANG and the other LC_ variables, so the machine's language cannot change the times and
    // texts compared below.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    return test::runCli(QStringList{QStringLiteral("panel")} + arguments, environment);
}

// Four lessons on 2 March 2026: Anna 09:00, Li Wei 11:00, Maria 11:45, Ben 14:00 (Berlin).
QStringList dayAt(const char* at) {
    // The data directory macro is a string literal joined to the path at compile time. With --at
    // fixing the clock and --no-manual leaving out lessons entered by hand, the outcome depends on
    // the calendar file and the given moment.
    return {QStringLiteral("--calendar"), QStringLiteral(TAVRIN_TEST_DATA_DIR "/panel/day.ics"),
            QStringLiteral("--no-manual"), QStringLiteral("--at"), QString::fromUtf8(at)};
}

// Parses standard output alone, so a stray message printed there fails the test. A parse error
// does not stop the caller: it goes on with an empty object, whose lookups give undefined values.
QJsonObject json(const CliRun& run) {
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(run.out, &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    return document;
}

// Builds a complete row, so that comparing whole objects also catches a key that is missing or
// added. The badge is a QJsonValue because a row without one holds JSON null, not an empty string.
// The link and the visibility are fixed, which suits rows without a link that show whole.
QJsonObject row(const char* lessonId, const char* startTime, const char* timeText,
                const QJsonValue& badge, const char* status, const char* statusText,
                const char* studentName, const char* platform, bool isNext) {
    return QJsonObject{{"lessonId", lessonId},       {"startTime", startTime},
                       {"timeText", timeText},       {"badge", badge},
                       {"status", status},           {"statusText", statusText},
                       {"studentName", studentName}, {"platform", platform},
                       {"isNext", isNext},           {"joinURL", QJsonValue()},
                       {"fullyVisible", true}};
}

// The ids are made afresh on each load; they are checked for their form and then set aside.
QJsonArray rowsWithoutIds(const QJsonArray& rows) {
    // Static, so the pattern is compiled once. It is anchored at both ends and takes upper-case
    // digits only: an id in braces or in lower case fails.
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    QJsonArray result;
    for (const QJsonValue& value : rows) {
        QJsonObject object = value.toObject();
        EXPECT_TRUE(uuid.match(object["lessonId"].toString()).hasMatch())
            << object["lessonId"].toString().toStdString();
        // The same empty id is passed to row(), so the remaining fields can be compared as whole
        // objects. The change is made on a copy, which is why a new array is built.
        object["lessonId"] = "";
        result.append(object);
    }
    return result;
}

TEST(PanelCli, jsonShowsTheCompactRowsAroundTheClock) {
    // 11:50 in Berlin is 10:50 UTC. Anna's lesson has dropped out of the compact list, Li Wei's is
    // over, Maria's began five minutes ago at 10:45 UTC, and Ben's at 13:00 UTC is 2h 10m away.
    const CliRun run = runCli(dayAt("2026-03-02T11:50:00+01:00") + QStringList{"--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject panel = json(run);
    // QJsonObject returns its keys sorted, so the expected list must be alphabetical too.
    EXPECT_EQ(panel.keys(),
              (QStringList{"emptyText", "errorText", "invitationText", "mode", "rows"}));
    EXPECT_EQ(panel["mode"], "compact");
    // A default QJsonValue is null, while looking up a missing key gives undefined, and the two
    // are unequal. The key must therefore be present and hold null.
    EXPECT_EQ(panel["emptyText"], QJsonValue());
    EXPECT_EQ(panel["errorText"], QJsonValue());
    EXPECT_EQ(rowsWithoutIds(panel["rows"].toArray()),
              (QJsonArray{row("", "2026-03-02T10:00:00.000Z", "11:00", QJsonValue(), "completed",
                              "Completed", "Li Wei", "LingoAce", false),
                          row("", "2026-03-02T10:45:00.000Z", "11:45", "IN PROGRESS", "inProgress",
                              "In progress", "Maria", "Online Lesson", false),
                          row("", "2026-03-02T13:00:00.000Z", "14:00", "NEXT", "upcoming",
                              "in 2h 10m", "Ben", "Google Meet", true)}));
}

struct MidDayCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // characters GoogleTest accepts there.
    const char* name;
    const char* at;
    // Kept as text because it is handed to the child unchanged in QT_SCALE_FACTOR.
    const char* scale;
    bool all;
    // The student whose card must show whole: the next one in the compact list, the one in
    // progress (or else the next one) at the top of "All today".
    const char* wholeStudent;
};

// Prints the case's name where GoogleTest would otherwise dump the bytes of the struct, which hold
// pointers that can differ from run to run.
void PrintTo(const MidDayCase& row, std::ostream* out) {
    *out << row.name;
}

class PanelCliMidDay : public testing::TestWithParam<MidDayCase> {};

// A day of seven 45-minute lessons with meeting links, so that every card offers Join.
TEST_P(PanelCliMidDay, showsTheCardThatMattersWhole) {
    const MidDayCase& c = GetParam();
    // The environment is built here because the file's own runCli() sets the locale alone. Qt
    // reads the scale factor when an application starts, so it has to be in place before the child
    // runs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromUtf8(c.scale));
    QStringList arguments{"panel",       "--calendar", TAVRIN_TEST_DATA_DIR "/panel/busy-day.ics",
                          "--no-manual", "--at",       QString::fromUtf8(c.at),
                          "--json"};
    if (c.all)
        arguments << "--all";
    // This is the runner from the test namespace, which does not add the subcommand; "panel"
    // already stands first in the arguments.
    const CliRun run = test::runCli(arguments, environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray rows = json(run)["rows"].toArray();
    // Without this flag the loop would pass unnoticed when the student is not in the rows at all.
    bool found = false;
    for (const QJsonValue& value : rows) {
        if (value["studentName"] != QString::fromUtf8(c.wholeStudent))
            continue;
        found = true;
        EXPECT_EQ(value["fullyVisible"], true) << run.out.toStdString();
    }
    EXPECT_TRUE(found) << run.out.toStdString();
    // The compact list must show every row whole. The whole day is longer than the visible part,
    // so there a first row that is not whole proves that the list was scrolled to the lesson that
    // matters.
    if (!c.all) {
        for (const QJsonValue& value : rows)
            EXPECT_EQ(value["fullyVisible"], true) << value["studentName"].toString().toStdString();
    } else {
        // The day's first lesson is scrolled away.
        EXPECT_EQ(rows.first()["fullyVisible"], false);
    }
}

// The moments are in UTC. Emma's lesson shows how they fit together: it is still ahead at 11:50,
// running at 12:10 and over by 12:50, when Farid's is the next. The empty first argument leaves
// the test names without a prefix.
INSTANTIATE_TEST_SUITE_P(
    , PanelCliMidDay,
    testing::Values(
        MidDayCase{"oneDoneOneInProgressOneNext", "2026-03-02T09:10:00Z", "1", false, "Chloe"},
        MidDayCase{"betweenTwoLessons", "2026-03-02T11:50:00Z", "1", false, "Emma"},
        MidDayCase{"oneDoneOneInProgressOneNextAtTwiceTheScale", "2026-03-02T09:10:00Z", "2", false,
                   "Chloe"},
        MidDayCase{"betweenTwoLessonsAtTwiceTheScale", "2026-03-02T11:50:00Z", "2", false, "Emma"},
        MidDayCase{"allTodayOpensAtTheLessonInProgress", "2026-03-02T12:10:00Z", "1", true, "Emma"},
        MidDayCase{"allTodayOpensAtTheNextLessonBetweenTwo", "2026-03-02T12:50:00Z", "2", true,
                   "Farid"}),
    [](const testing::TestParamInfo<MidDayCase>& info) { return std::string(info.param.name); });

TEST(PanelCli, allListsTheWholeDayInTheUsersLocale) {
    // Half a minute before Anna's 09:00 the countdown is in seconds. Li Wei's lesson is then 2 h 0
    // min 30 s away and must read "in 2h 0m": seconds are dropped from longer waits, not rounded
    // up. The American locale gives the AM and PM times.
    const CliRun run = runCli(dayAt("2026-03-02T08:59:30+01:00") + QStringList{"--all", "--json"},
                              QStringLiteral("en_US.UTF-8"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject panel = json(run);
    EXPECT_EQ(panel["mode"], "all");
    QStringList lines;
    // Each row is folded into one line, so that a failure shows the whole day at once. A null
    // badge is not a string, so toString() returns its default, the dash.
    for (const QJsonValue& value : panel["rows"].toArray())
        lines << value["timeText"].toString() + QLatin1Char(' ') + value["studentName"].toString() +
                     QLatin1Char(' ') + value["statusText"].toString() + QLatin1Char(' ') +
                     value["badge"].toString(QStringLiteral("-"));
    EXPECT_EQ(lines, (QStringList{"9:00 AM Anna in 30s NEXT", "11:00 AM Li Wei in 2h 0m -",
                                  "11:45 AM Maria in 2h 45m -", "2:00 PM Ben in 5h 0m -"}));
}

TEST(PanelCli, anEmptyDaySaysSo) {
    // The calendar's lessons are on 2 March, so on the 3rd the load succeeds and finds nothing.
    // That is no error: the exit code stays 0 and the rows are an empty array.
    const CliRun run = runCli(dayAt("2026-03-03T10:00:00+01:00") + QStringList{"--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject panel = json(run);
    EXPECT_EQ(panel["emptyText"], "No lessons in your calendars today");
    EXPECT_EQ(panel["rows"], QJsonArray());
}

// The developer's long pseudo-language: what is shown grows, what is data stays.
TEST(PanelCli, thePseudoLocaleSwitchLengthensTheShownTextsOnly) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // Set for the child alone; the test process keeps its own language, so the English literals
    // below remain the measure.
    environment.insert(QStringLiteral("TAVRIN_PSEUDO_LOCALE"), QStringLiteral("long"));
    const CliRun run = test::runCli(QStringList{QStringLiteral("panel")} +
                                        dayAt("2026-03-03T10:00:00+01:00") + QStringList{"--json"},
                                    environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject panel = json(run);
    const QString shown = panel["emptyText"].toString();
    EXPECT_NE(shown, "No lessons in your calendars today");
    // The English text has 34 characters and 34 * 1.4 is 47.6, so the shown one needs at least 48.
    // The check for inequality above would already be met by a text of the same length.
    EXPECT_GE(shown.size(), QStringLiteral("No lessons in your calendars today").size() * 1.4)
        << shown.toStdString();
    // The mode is a fixed word for programs that read the JSON and must not be lengthened.
    EXPECT_EQ(panel["mode"], "compact");
}

TEST(PanelCli, aFailedLoadShowsTheRedLineAndExitsWithOne) {
    // The missing file is the sole source, so the load as a whole fails. Beside a source that can
    // be read, the same fault leaves the exit code at 0, as the failing-calendar cases below show.
    const CliRun run = runCli({"--calendar", "/nonexistent/a.ics", "--no-manual", "--at",
                               "2026-03-02T10:00:00+01:00", "--json"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Could not load today's lessons.")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("/nonexistent/a.ics")) << run.err.toStdString();
    // The JSON is printed in spite of exit code 1, and its error text leaves out the path, which
    // goes to standard error.
    const QJsonObject panel = json(run);
    EXPECT_EQ(panel["errorText"], "Could not load today's lessons.");
    EXPECT_EQ(panel["emptyText"], "No lessons in your calendars today");
}

// A first run: nothing configured, nothing found, no lessons entered by hand.
TEST(PanelCli, withNoCalendarAtAllInvitesToConnectOneWithoutARedLine) {
    const CliRun run = runCli({"--no-manual", "--at", "2026-03-02T10:00:00+01:00", "--json"});
    const QJsonObject panel = json(run);
    // Having nothing configured is not a failed load, so the error stays null and the invitation
    // carries the message.
    EXPECT_EQ(panel["errorText"], QJsonValue());
    EXPECT_EQ(panel["invitationText"], "Connect a calendar");
    EXPECT_EQ(panel["emptyText"], "No calendar is connected yet");
    EXPECT_EQ(panel["rows"], QJsonArray());
}

struct FailingCalendarCase {
    const char* name;
    // Names the source that can be read; the test itself appends the calendar that cannot.
    QStringList arguments;
    // In the order of the rows, since the lists are compared as they stand.
    QStringList students;
};

void PrintTo(const FailingCalendarCase& row, std::ostream* out) {
    *out << row.name;
}

class PanelCliFailingCalendar : public testing::TestWithParam<FailingCalendarCase> {};

// The load succeeds with what could be read; the red line names the calendar that could not.
TEST_P(PanelCliFailingCalendar, isNamedByTheRedLineWhileTheReadLessonsShow) {
    const CliRun run =
        runCli(GetParam().arguments + QStringList{"--calendar", "/nonexistent/Bookings.ics", "--at",
                                                  "2026-03-02T10:00:00+01:00", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Standard error gives the full path and the reason, while the panel's line has the file name
    // and the time.
    EXPECT_TRUE(run.err.contains("skipped the calendar /nonexistent/Bookings.ics: file not found"))
        << run.err.toStdString();
    const QJsonObject panel = json(run);
    EXPECT_EQ(panel.keys(),
              (QStringList{"emptyText", "errorText", "invitationText", "mode", "rows"}));
    // The hour is that of --at, 10:00 in Berlin, not that of the machine's clock.
    EXPECT_EQ(panel["errorText"], "Could not read “Bookings.ics” since 10:00");
    QStringList students;
    for (const QJsonValue& value : panel["rows"].toArray())
        students << value["studentName"].toString();
    EXPECT_EQ(students, GetParam().students);
}

// At 10:00 the compact list holds Anna, Li Wei and Maria, and Ben's lesson at 14:00 is left out.
// The second case also takes a name with a slash, quotation marks and a Chinese character through
// the JSON unharmed.
INSTANTIATE_TEST_SUITE_P(
    , PanelCliFailingCalendar,
    testing::Values(FailingCalendarCase{"besideAGoodCalendar",
                                        {"--calendar", TAVRIN_TEST_DATA_DIR "/panel/day.ics",
                                         "--no-manual"},
                                        {"Anna", "Li Wei", "Maria"}},
                    FailingCalendarCase{"behindTodaysManualLessons",
                                        {"--lessons", TAVRIN_TEST_DATA_DIR "/manual/lessons.json"},
                                        {"Anna", "Ben / Group \"B\" 李"}}),
    [](const testing::TestParamInfo<FailingCalendarCase>& info) {
        return std::string(info.param.name);
    });

TEST(PanelCli, darkDrawsThePanelOnADarkBackground) {
    QTemporaryDir folder;
    // Both runs write to the same path, so the exit code and the image are checked before the next
    // run replaces the file.
    for (const bool dark : {false, true}) {
        const QString file = folder.filePath(QStringLiteral("panel.png"));
        const CliRun run =
            runCli(dayAt("2026-03-02T11:50:00+01:00") +
                   (dark ? QStringList{"--dark", "--png", file} : QStringList{"--png", file}));
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QImage image(file);
        ASSERT_FALSE(image.isNull());
        // Lightness runs from 0 to 255 and is split at its middle. The pixel lies close to the
        // corner, away from the texts; the light run must give false here and the dark run true.
        EXPECT_EQ(image.pixelColor(2, 2).lightness() < 128, dark);
    }
}

TEST(PanelCli, pngDrawsThePanelThreeHundredTwentyWide) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("panel.png"));
    const CliRun run = runCli(dayAt("2026-03-02T11:50:00+01:00") + QStringList{"--png", file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image(file);
    ASSERT_FALSE(image.isNull());
    // The width is compared in logical pixels: 640 pixels at a ratio of 2 would count as 320 as
    // well. The height has a lower bound only.
    EXPECT_EQ(image.width() / image.devicePixelRatio(), 320);
    EXPECT_GT(image.height(), 300);
}

TEST(PanelCli, helpExplainsTheOptions) {
    // runCli() puts "panel" in front, so this asks for the help of the subcommand. It must come on
    // standard output with exit code 0.
    const CliRun run = runCli({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains("--at ISO8601")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("\"All today\"")) << run.out.toStdString();
}

TEST(PanelCli, needsExactlyOneOutput) {
    // Neither output and both outputs are refused alike, with exit code 2 and nothing on standard
    // output. Exit code 1 is what a failed load gives.
    for (const QStringList& outputs : {QStringList{}, QStringList{"--json", "--png", "x.png"}}) {
        const CliRun run = runCli(dayAt("2026-03-02T11:50:00+01:00") + outputs);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
    }
    // One output is chosen here, so what is refused is the time that cannot be read.
    EXPECT_EQ(runCli({"--at", "soon", "--json"}).exitCode, 2);
}

} // namespace
} // namespace tavrin
