/*
 * Runs a LessonMonitor on a simulated clock and checks the labelled values that DebugWindowView
 * shows for it. The fixture supplies the common ground: a log in a temporary folder, a clock at
 * 09:50 and a store with one lesson at 10:00. A test puts a monitor on these, attaches a view,
 * then loads lessons or moves the clock and reads rows back with shownValue. The tests call no
 * refresh in between, so they also prove that the view follows the monitor by itself.
 */
#include "ScriptedSchedule.h"
#include "TestEnvironment.h"
#include "TestLessons.h"

#include "monitoring/LessonMonitor.h"
#include "monitoring/simulation/SimulatedEnvironment.h"
#include "sources/StaticLessonScheduleStore.h"
#include "ui/windows/DebugDiagnostics.h"
#include "ui/windows/DebugWindowView.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Lets a failed expectation print readable text. It has to sit in the global namespace, next to
// QString, because gtest finds PrintTo through argument-dependent lookup.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tavrin {
namespace {

using test::at;

// Fails through the returned result, not by throwing, so the monitor takes its ordinary error
// path.
class FailingStore final : public LessonScheduleProviding {
public:
    QCoro::Task<LessonsResult> lessonsForToday() override {
        co_return std::unexpected(Error(QStringLiteral("broken")));
    }
};

class DebugWindowViewTest : public ::testing::Test {
protected:
    // The monitor comes back unstarted, so a test can look at the view before the first load.
    // Monitors made here share the fixture's clock, store and log.
    std::unique_ptr<LessonMonitor> makeDriver() {
        return std::make_unique<LessonMonitor>(simulation.environment(store, logger));
    }

    // Declared before the logger, which takes its path from it, and so destroyed after the logger.
    QTemporaryDir logFolder;
    const std::shared_ptr<DebugLogService> logger =
        std::make_shared<DebugLogService>(logFolder.path());
    const SimulatedEnvironment simulation{at(2026, 3, 2, 9, 50)};
    // The markup in the name has to come out unchanged in the rows and in the copied text. 1500
    // seconds from 10:00 put the end at 10:25, one minute after the last backup notification
    // expected below.
    const Lesson anna = test::makeLesson(QStringLiteral("Anna <b>"), TeachingPlatform::zoom,
                                         at(2026, 3, 2, 10, 0), 1500);
    const std::shared_ptr<StaticLessonScheduleStore> store =
        std::make_shared<StaticLessonScheduleStore>(QList<Lesson>{anna});
    // Filled by the callback that tests hand to the view, so no file manager starts.
    QList<QUrl> openedFolders;
};

TEST_F(DebugWindowViewTest, FollowsTheDriversSnapshot) {
    const auto driver = makeDriver();
    // The view refers to the monitor, so it is declared after it and goes first. It is attached
    // before start() to show the values of a monitor that has loaded nothing.
    DebugWindowView view(*driver, [this](const QUrl& url) { openedFolders << url; });
    EXPECT_EQ(view.shownValue(QStringLiteral("Lessons loaded")), QStringLiteral("0"));
    EXPECT_EQ(view.shownValue(QStringLiteral("Last reload")), QStringLiteral("Not loaded yet"));
    EXPECT_EQ(view.shownValue(QStringLiteral("Backup notifications")),
              QStringLiteral("None scheduled"));

    // waitFor spins an event loop until the coroutine is done, so the checks below see a finished
    // load.
    QCoro::waitFor(driver->start());
    EXPECT_EQ(view.shownValue(QStringLiteral("State")), QStringLiteral("scheduled"));
    EXPECT_EQ(view.shownValue(QStringLiteral("Lessons loaded")), QStringLiteral("1"));
    EXPECT_EQ(view.shownValue(QStringLiteral("Last reload")),
              QStringLiteral("Loaded 1 lesson(s) for today"));
    EXPECT_EQ(view.shownValue(QStringLiteral("Next lesson")), QStringLiteral("Anna <b> (Zoom)"));
    // Counted from the simulated 09:50: four minutes on is 09:54.
    EXPECT_EQ(view.shownValue(QStringLiteral("Next transition")),
              QStringLiteral("4m 0s (at 09:54:00)"));
    EXPECT_EQ(view.shownValue(QStringLiteral("Debug log")), logger->logPath());
    // This row holds one line per planned notification, earliest first. The size is asserted
    // before the first and last lines are read.
    const QStringList plan = view.shownValue(QStringLiteral("Backup notifications")).split(u'\n');
    ASSERT_EQ(plan.size(), 5);
    EXPECT_EQ(plan.front(),
              QStringLiteral("09:56:00  Tavrin: prepare - Anna <b> starts in 4 minutes."));
    EXPECT_EQ(plan.back(), QStringLiteral("10:24:00  Tavrin: finish up - Finish Anna <b> now."));

    // 09:56 is four minutes before the lesson, the moment of the first planned notification.
    simulation.tickAt(at(2026, 3, 2, 9, 56));
    EXPECT_EQ(view.shownValue(QStringLiteral("State")), QStringLiteral("prepare"));
    EXPECT_EQ(view.shownValue(QStringLiteral("Message")),
              QStringLiteral("4 min before next lesson"));
    EXPECT_EQ(view.shownValue(QStringLiteral("Last alert")),
              QStringLiteral("4 min before next lesson"));
    EXPECT_EQ(view.shownValue(QStringLiteral("Time")), QStringLiteral("2026-03-02 09:56:00"));
    // Three line breaks separate four lines: of the five planned, the one for 09:56 is no longer
    // ahead once the clock stands at 09:56.
    EXPECT_EQ(view.shownValue(QStringLiteral("Backup notifications")).count(u'\n'), 3);
}

// Needs its own monitor, since the fixture's store succeeds. The row shows a general sentence; the
// store's own "broken" is not part of it.
TEST_F(DebugWindowViewTest, ShowsTheLoadError) {
    const auto driver = std::make_unique<LessonMonitor>(
        simulation.environment(std::make_shared<FailingStore>(), logger));
    DebugWindowView view(*driver);
    QCoro::waitFor(driver->reloadLessons());
    EXPECT_EQ(view.shownValue(QStringLiteral("Load error")),
              QStringLiteral("Could not load today's lessons."));
    EXPECT_EQ(view.shownValue(QStringLiteral("Last reload")),
              QStringLiteral("Calendar reload failed"));
}

TEST_F(DebugWindowViewTest, ListsEachCalendarsStateAndNamesTheFailingOnesAsTheLoadError) {
    // The default locale is process-wide; fixing it keeps text formatted through it independent of
    // the machine's language.
    QLocale::setDefault(QLocale::c());
    const auto schedule = std::make_shared<test::ScriptedSchedule>();
    // The lessons load while one calendar fails, so the load error expected below comes from the
    // calendar states and not from a failed reload.
    schedule->next = QList<Lesson>{anna};
    const CalendarSourceStatus school = test::readCalendar(QStringLiteral("School <i>"), 3);
    schedule->calendars = QList{
        school, test::failedCalendar(QStringLiteral("Bookings"), QStringLiteral("file not found"))};
    const auto driver = std::make_unique<LessonMonitor>(
        simulation.environment(schedule, logger, QTimeZone::systemTimeZone(), schedule->board));
    DebugWindowView view(*driver);
    // Still "None" although the script already holds two calendars: their states reach the view
    // only with a load.
    EXPECT_EQ(view.shownValue(QStringLiteral("Calendars")), QStringLiteral("None"));

    QCoro::waitFor(driver->start());
    // The summary row names only the failing calendar, with minutes; the list below gives every
    // calendar, with seconds and the reason.
    EXPECT_EQ(view.shownValue(QStringLiteral("Load error")),
              QStringLiteral("Could not read “Bookings” since 09:50"));
    EXPECT_EQ(view.shownValue(QStringLiteral("Calendars")),
              QStringLiteral("“School <i>”: ok, 3 events\n“Bookings”: failed since 09:50:00 (file "
                             "not found)"));
    // The leading line break proves that the label starts a line; the second calendar follows on a
    // line of its own, without a repeated label.
    EXPECT_TRUE(view.diagnosticsText().contains(
        QStringLiteral("\nCalendars: “School <i>”: ok, 3 events\n“Bookings”: failed since")));

    // A later reload in which both calendars are read has to clear the error and the "since" time.
    // One event also checks the singular.
    simulation.clock->set(at(2026, 3, 2, 9, 51));
    schedule->calendars = QList{school, test::readCalendar(QStringLiteral("Bookings"), 1)};
    QCoro::waitFor(driver->reloadLessons());
    EXPECT_EQ(view.shownValue(QStringLiteral("Load error")), QStringLiteral("None"));
    EXPECT_EQ(view.shownValue(QStringLiteral("Calendars")),
              QStringLiteral("“School <i>”: ok, 3 events\n“Bookings”: ok, 1 event"));
}

TEST_F(DebugWindowViewTest, CopyDiagnosticsPutsTheSnapshotAndTheLast200LogLinesOnTheClipboard) {
    const auto driver = makeDriver();
    QCoro::waitFor(driver->start());
    for (int i = 1; i <= 250; ++i)
        logger->log(QStringLiteral("filler line %1").arg(i), at(2026, 3, 2, 9, 50, i));
    // Created after the load and the logging, so the view has to pick up the present state when it
    // is constructed, not only later changes.
    DebugWindowView view(*driver);

    view.copyButton()->click();

    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(text, view.diagnosticsText());
    EXPECT_TRUE(text.contains(QStringLiteral("\nLessons loaded: 1\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nNext lesson: Anna <b> (Zoom)\n")));
    // The copied text gives the number of notifications, where the window's row lists them.
    EXPECT_TRUE(text.contains(QStringLiteral("\nBackup notifications ahead: 5\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nLast 200 log lines:\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("filler line 50 ")));
    EXPECT_FALSE(text.contains(QStringLiteral("filler line 50\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("filler line 51\n")));
    // The newest line comes last, so copying puts nothing after the log.
    EXPECT_TRUE(text.endsWith(QStringLiteral("filler line 250\n")));
}

// The zone the day is read in, and why UTC stands in for a system zone that is not known.
TEST_F(DebugWindowViewTest, NamesTheTimeZoneAndAnUnknownOne) {
    const auto driver = makeDriver();
    EXPECT_EQ(DebugWindowView(*driver).shownValue(QStringLiteral("Time zone")),
              QStringLiteral("Europe/Berlin"));
    // The misspelt zone goes straight to DebugDiagnostics, which takes a zone as an argument, so
    // the machine's own zone need not change.
    const QList<DebugDiagnostics::Row> rows =
        DebugDiagnostics(*driver, SystemZone::named("Europe/Berln")).rows();
    const auto row = std::find_if(rows.begin(), rows.end(), [](const DebugDiagnostics::Row& row) {
        return row.label == QStringLiteral("Time zone");
    });
    // Stops here when the label is missing, because the next line dereferences the iterator.
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->value, QStringLiteral("UTC (the time zone \"Europe/Berln\" is not known to "
                                         "this system; times are in UTC)"));
}

TEST_F(DebugWindowViewTest, OpenLogFolderOpensTheFolderOfTheLog) {
    const auto driver = makeDriver();
    DebugWindowView view(*driver, [this](const QUrl& url) { openedFolders << url; });
    view.openLogFolderButton()->click();
    // Comparing whole lists also proves that one click opens one folder: the one that holds the
    // log, not the log file.
    EXPECT_EQ(openedFolders,
              QList<QUrl>{QUrl::fromLocalFile(QFileInfo(logger->logPath()).absolutePath())});
}

} // namespace
} // namespace tavrin
