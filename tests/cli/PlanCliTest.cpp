/*
 * Runs the plan command as a separate process on a fixed day and checks what it prints, its exit
 * status and the files it leaves alone. The main test reads the JSON in two parts: the alerts of
 * the day in order, then the backup notifications worked out from the same lessons. The table, a
 * calendar that cannot be loaded and wrong command lines each have a shorter test. Expected alert
 * lines are in local time and the raw JSON instants in UTC, so the tests rely on the process
 * running in the Europe/Berlin zone.
 */
#include "CliProcess.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tavrin {
namespace {

using test::CliRun;
using test::runCli;

// The data directory macro has to be a string literal, as the path is joined at compile time.
QString fixture() {
    return QStringLiteral(TAVRIN_TEST_DATA_DIR "/plan/day.ics");
}

// "HH:mm:ss state message" for each alert, in local time.
QStringList alertLines(const QJsonArray& alerts) {
    QStringList lines;
    for (const QJsonValue& alert : alerts) {
        const QJsonObject action = alert[QLatin1String("action")].toObject();
        // The trailing Z makes this a UTC time. The conversion below uses the time zone of the
        // test process: 07:56Z becomes 08:56:00 in Berlin, one hour ahead at this date.
        const QDateTime at =
            QDateTime::fromString(alert[QLatin1String("at")].toString(), Qt::ISODateWithMs);
        lines << at.toLocalTime().toString(QStringLiteral("HH:mm:ss ")) +
                     action[QLatin1String("state")].toString() + QLatin1Char(' ') +
                     action[QLatin1String("message")].toString();
    }
    return lines;
}

TEST(PlanCli, JsonListsTheDaysAlertsAndTheBackupPlanOfTheFirstLoad) {
    const CliRun run = runCli({QStringLiteral("plan"), QStringLiteral("--calendar"), fixture(),
                               QStringLiteral("--no-manual"), QStringLiteral("--date"),
                               QStringLiteral("2026-03-02"), QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError parseError;
    const QJsonObject plan = QJsonDocument::fromJson(run.out, &parseError).object();
    ASSERT_EQ(parseError.error, QJsonParseError::NoError) << run.out.toStdString();

    EXPECT_EQ(plan[QLatin1String("date")].toString(), QStringLiteral("2026-03-02"));
    EXPECT_EQ(plan[QLatin1String("timezone")].toString(), QStringLiteral("Europe/Berlin"));
    QStringList students;
    for (const QJsonValue& lesson : plan[QLatin1String("lessons")].toArray())
        students << lesson[QLatin1String("studentName")].toString();
    EXPECT_EQ(students, (QStringList{"Anna", "Li Wei", "Maria", "Tom"}));

    const QJsonArray alerts = plan[QLatin1String("alerts")].toArray();
    // Before a lesson that follows a break, alerts come 4 minutes, 1 minute, 30 seconds and 20
    // seconds ahead of the start, as for Anna at 09:00. Maria starts at 11:45, right after Li
    // Wei's wrap-up at 11:44, so she gets no early alerts, only START NOW at the start itself.
    // That makes 5 + 5 + 2 + 5 = 17 lines.
    EXPECT_EQ(alertLines(alerts), (QStringList{
                                      "08:56:00 prepare 4 min before next lesson",
                                      "08:59:00 oneMinuteWarning 1 minute before next lesson",
                                      "08:59:30 joinPlatform Join Zoom now",
                                      "08:59:40 startNow START NOW - 20 seconds remaining",
                                      "09:24:00 wrapUp Finish up Anna",
                                      "10:56:00 prepare 4 min before next lesson",
                                      "10:59:00 oneMinuteWarning 1 minute before next lesson",
                                      "10:59:30 joinPlatform Join LingoAce now",
                                      "10:59:40 startNow START NOW - 20 seconds remaining",
                                      "11:44:00 wrapUp Finish up Li Wei",
                                      "11:45:00 startNow START NOW",
                                      "12:29:00 wrapUp Finish up Maria",
                                      "14:56:00 prepare 4 min before next lesson",
                                      "14:59:00 oneMinuteWarning 1 minute before next lesson",
                                      "14:59:30 joinPlatform Join Google Meet now",
                                      "14:59:40 startNow START NOW - 20 seconds remaining",
                                      "15:49:00 wrapUp Finish up Tom",
                                  }));
    ASSERT_FALSE(alerts.isEmpty());
    const QJsonObject first = alerts.first()[QLatin1String("action")].toObject();
    EXPECT_EQ(alerts.first()[QLatin1String("at")].toString(),
              QStringLiteral("2026-03-02T07:56:00.000Z"));
    EXPECT_EQ(first[QLatin1String("priority")].toString(), QStringLiteral("attention"));
    EXPECT_EQ(first[QLatin1String("lesson")][QLatin1String("platform")].toString(),
              QStringLiteral("Zoom"));
    // The first action points to the second alert: 07:59Z is the 08:59:00 one-minute warning in
    // the list above.
    EXPECT_EQ(first[QLatin1String("nextTransitionDate")].toString(),
              QStringLiteral("2026-03-02T07:59:00.000Z"));

    const QJsonArray backups = plan[QLatin1String("backupNotifications")].toArray();
    // Four lessons with five kinds each. Unlike the alerts, the backups are not thinned out for
    // Maria's back-to-back lesson.
    ASSERT_EQ(backups.size(), 20);
    // Anna's 09:00 in Berlin as seconds since 1970, which is 1772438400. The identifier is built
    // from the kind, this start and the student, so the first one reads
    // tavrin.backup.prepare.1772438400.Anna.
    const qint64 annaStart =
        QDateTime(QDate(2026, 3, 2), QTime(8, 0), QTimeZone::utc()).toSecsSinceEpoch();
    const QJsonObject prepare = backups.at(0).toObject();
    EXPECT_EQ(prepare[QLatin1String("identifier")].toString(),
              QStringLiteral("tavrin.backup.prepare.%1.Anna").arg(annaStart));
    EXPECT_EQ(prepare[QLatin1String("kind")].toString(), QStringLiteral("prepare"));
    EXPECT_EQ(prepare[QLatin1String("trigger")].toString(),
              QStringLiteral("2026-03-02T07:56:00.000Z"));
    EXPECT_EQ(prepare[QLatin1String("title")].toString(), QStringLiteral("Tavrin: prepare"));
    EXPECT_EQ(prepare[QLatin1String("body")].toString(),
              QStringLiteral("Anna starts in 4 minutes."));
    QStringList kinds;
    for (int i = 0; i < 5; ++i)
        kinds << backups.at(i)[QLatin1String("kind")].toString();
    // The backups have their own names for the moments: one-minute, join and finish stand where
    // the alerts say oneMinuteWarning, joinPlatform and wrapUp.
    EXPECT_EQ(kinds, (QStringList{"prepare", "one-minute", "join", "start", "finish"}));
    // 08:24Z is 09:24 in Berlin, the same moment as the alert "Finish up Anna".
    EXPECT_EQ(backups.at(4)[QLatin1String("trigger")].toString(),
              QStringLiteral("2026-03-02T08:24:00.000Z"));
    // The last of the 20 belongs to the last lesson of the day, which shows that the backups are
    // grouped by lesson and in order of time.
    EXPECT_EQ(backups.at(19)[QLatin1String("body")].toString(), QStringLiteral("Finish Tom now."));

    // The plan reads the teacher's setup and changes none of it.
    EXPECT_FALSE(QFile::exists(test::testHome() + QStringLiteral("/.config/Tavrin/Tavrin.conf")));
    // As with the settings file above, the check is that the path does not exist at all, so
    // nothing else may have created it in the test home before this run.
    EXPECT_FALSE(QFile::exists(test::testHome() + QStringLiteral("/.config/autostart")));
    // Lines stamped with simulated times stay out of the teacher's log.
    EXPECT_FALSE(QFile::exists(test::testHome() +
                               QStringLiteral("/.local/state/Logs/Tavrin/tavrin-debug.log")));
}

// The table is checked by samples only: one alert with its local time, one message, and the start
// of a backup identifier, whose end depends on the lesson.
TEST(PlanCli, WithoutJsonPrintsATable) {
    const CliRun run = runCli({QStringLiteral("plan"), QStringLiteral("--calendar"), fixture(),
                               QStringLiteral("--no-manual"), QStringLiteral("--date"),
                               QStringLiteral("2026-03-02")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString out = QString::fromUtf8(run.out);
    EXPECT_TRUE(out.contains(QStringLiteral("08:59:30  joinPlatform"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Finish up Maria"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("tavrin.backup.finish."))) << out.toStdString();
}

// No file of this name is put in the test home, so the only source fails and there is nothing to
// plan.
TEST(PlanCli, AFailedFirstLoadExitsWithOneAndSaysWhy) {
    const CliRun run =
        runCli({QStringLiteral("plan"), QStringLiteral("--calendar"),
                test::testHome() + QStringLiteral("/missing.ics"), QStringLiteral("--no-manual"),
                QStringLiteral("--date"), QStringLiteral("2026-03-02"), QStringLiteral("--json")});
    EXPECT_EQ(run.exitCode, 1);
    // Even with --json nothing is printed on failure; the general sentence and the file's name
    // both go to standard error.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains("Could not load today's lessons.")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("missing.ics")) << run.err.toStdString();
}

TEST(PlanCli, BadUsageExitsWithTwo) {
    // The first date has the right form but names a day that does not exist, and the second option
    // lacks its value.
    const QList<QStringList> cases{
        {QStringLiteral("plan"), QStringLiteral("--date"), QStringLiteral("2026-02-30")},
        {QStringLiteral("plan"), QStringLiteral("--date")},
        {QStringLiteral("plan"), QStringLiteral("--at"), QStringLiteral("now")},
    };
    for (const QStringList& arguments : cases) {
        const CliRun run = runCli(arguments);
        // The joined arguments tell which of the cases failed, as the loop runs them all in one
        // test.
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << arguments.join(' ').toStdString();
    }
}

} // namespace
} // namespace tavrin
