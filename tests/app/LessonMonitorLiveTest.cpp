#include "TestEnvironment.h"

#include "app/LiveEnvironment.h"
#include "calendar/sources/IcsCalendarEventStore.h"
#include "monitoring/LessonMonitor.h"

#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

QStringList linesContaining(const DebugLogService& logger, const QString& text) {
    return logger.latestLines().filter(text);
}

// Runs the event loop until the log holds `count` lines with `text`, or five seconds passed.
void waitForLogLines(const DebugLogService& logger, const QString& text, int count) {
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&logger, &DebugLogService::latestLinesChanged, &loop, [&] {
        if (linesContaining(logger, text).size() >= count)
            loop.quit();
    });
    guard.start(5000);
    if (linesContaining(logger, text).size() < count)
        loop.exec();
}

// The live wiring on a machine without any calendar: the real timer ticks, every load fails
// with the calendar's reason and is logged, and monitoring goes on.
TEST(LessonMonitorLive, WithoutCalendarsEveryTickLogsTheFailedLoadAndMonitoringGoesOn) {
    AppEnvironment environment = liveEnvironment();
    ASSERT_TRUE(environment.scheduleStore && environment.workflowEngine &&
                environment.notificationPresenter && environment.scheduler &&
                environment.systemNotificationScheduler && environment.dateProvider &&
                environment.debugLogger && environment.settings);
    LessonMonitor driver(std::move(environment));
    EXPECT_TRUE(driver.debugSnapshot().logPath.startsWith(test::testHome()))
        << driver.debugSnapshot().logPath.toStdString();

    QCoro::Task<void> monitoring = driver.start();
    const QString failure = QStringLiteral("calendar reload failed error=");
    // The start's own load, the tick at once and the one a second later.
    waitForLogLines(*driver.debugLogger(), failure, 3);

    const QStringList failures = linesContaining(*driver.debugLogger(), failure);
    ASSERT_GE(failures.size(), 3);
    for (const QString& line : failures)
        EXPECT_TRUE(line.endsWith(IcsCalendarEventStore::noCalendarMessage)) << line.toStdString();
    EXPECT_TRUE(monitoring.isReady());
    EXPECT_EQ(driver.lastErrorMessage(),
              QStringLiteral("Could not load today's lessons. Add a calendar in Settings."));
    EXPECT_EQ(driver.currentAction().state, LessonState::scheduled);
    EXPECT_EQ(driver.menuTitle(), QStringLiteral("Tavrin"));
}

// The live wiring: a listed calendar that cannot be read fails in the driver while today's
// manual lesson loads, and fails no more once it is no longer listed, though no calendar is
// read then.
TEST(LessonMonitorLive, AnUnreadableCalendarFailsBehindTheManualLessonUntilItIsRemoved) {
    AppEnvironment environment = liveEnvironment();
    const std::shared_ptr<AppSettings> settings = environment.settings;
    settings->setCalendarSources({QStringLiteral("/nonexistent/Bookings.ics")});
    const ManualLessonEntry maria{
        QUuid::createUuid(), QStringLiteral("Maria"), TeachingPlatform::zoom,
        Date::fromQDateTime(QDateTime(QDate::currentDate(), QTime(12, 0))), 30};
    settings->setManualLessons({maria});
    LessonMonitor driver(std::move(environment));
    QCoro::waitFor(driver.reloadLessons());

    EXPECT_EQ(driver.lessons().size(), 1);
    EXPECT_EQ(driver.lastErrorMessage(), std::nullopt);
    ASSERT_EQ(driver.failingCalendars().size(), 1);
    EXPECT_EQ(driver.failingCalendars()[0].status.name, QStringLiteral("Bookings.ics"));
    EXPECT_EQ(driver.failingCalendars()[0].status.failure, QStringLiteral("file not found"));

    settings->setCalendarSources({});
    QCoro::waitFor(driver.reloadLessons());
    EXPECT_EQ(driver.lessons().size(), 1);
    EXPECT_TRUE(driver.failingCalendars().isEmpty());
}

TEST(LessonMonitorLive, UnreadableManualLessonsAreReportedInTheLog) {
    {
        QSettings userDefaults;
        userDefaults.setValue(QStringLiteral("manualLessons"), QByteArray("[{\"id\": 7}]"));
    }
    const AppEnvironment environment = liveEnvironment();
    const QString preserved = environment.settings->preservedManualLessonsPath();
    ASSERT_FALSE(preserved.isEmpty());
    EXPECT_TRUE(environment.settings->manualLessons().isEmpty());
    ASSERT_FALSE(environment.debugLogger->latestLines().isEmpty());
    EXPECT_TRUE(environment.debugLogger->latestLines().first().endsWith(
        AppSettings::preservedManualLessonsLogMessage(preserved)));
}

// A zone name the system does not know: the day is read in UTC, and the log says why.
TEST(LessonMonitorLive, AnUnknownTimeZoneIsReportedInTheLog) {
    const QByteArray pinned = qgetenv("TZ");
    qputenv("TZ", "Europe/Berln");
    const AppEnvironment environment = liveEnvironment();
    if (pinned.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", pinned);
    EXPECT_EQ(linesContaining(*environment.debugLogger,
                              QStringLiteral("the time zone \"Europe/Berln\" is not known to this "
                                             "system; times are in UTC"))
                  .size(),
              1)
        << environment.debugLogger->latestLines().join(u'\n').toStdString();
}

// The settings file replaced by garbage while the app runs: the next load keeps the calendars
// last read and the log says so.
TEST(LessonMonitorLive, ASettingsFileReplacedByGarbageKeepsTheCalendarsLastRead) {
    const QString calendar = QStringLiteral(TAVRIN_TEST_DATA_DIR "/calendar/weekly.ics");
    QString path;
    {
        QSettings userDefaults;
        userDefaults.setValue(QStringLiteral("calendarSources"), QStringList{calendar});
        path = userDefaults.fileName();
    }
    const AppEnvironment environment = liveEnvironment();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("\x01\x02 not settings \xff\n");
    file.close();
    QCoro::waitFor(environment.scheduleStore->lessonsForToday());
    EXPECT_EQ(environment.settings->calendarSources(), QStringList{calendar});
    EXPECT_FALSE(linesContaining(*environment.debugLogger,
                                 QStringLiteral("settings file not taken in, keeping the calendars "
                                                "and manual lessons last read"))
                     .isEmpty())
        << environment.debugLogger->latestLines().join(u'\n').toStdString();
}

} // namespace
} // namespace tavrin
