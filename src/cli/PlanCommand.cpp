// tavrin-cli plan: the day as the running application would live it. The real monitoring driver,
// engine, store chain and backup scheduler run on a simulated clock that the command moves one
// whole second per tick to the end of the day; a recording presenter collects the banners and a
// recording notification centre the backup plan, so nothing is shown, scheduled or saved.
#include "CliJson.h"
#include "CliSources.h"
#include "Commands.h"
#include "SimulatedDriver.h"

#include "monitoring/LessonMonitor.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cmath>

namespace tavrin::cli {

namespace {

using PlannedAlert = RecordingTeachingPresenter::Alert;

struct BackupNotification {
    QString identifier;
    QString kind;
    Date trigger;
    QString title;
    QString body;
};

BackupNotification backupNotification(const NotificationRequest& request, const QTimeZone& zone) {
    // Identifiers read "tavrin.backup.<kind>.<start>.<name>".
    const QString kind =
        request.identifier.mid(SystemNotificationScheduler::identifierPrefix.size())
            .section(QLatin1Char('.'), 0, 0);
    return {request.identifier, kind,
            SystemNotificationScheduler::triggerInstant(request.trigger, zone),
            request.content.title, request.content.body};
}

struct Plan {
    QDate day;
    QTimeZone zone;
    QList<Lesson> lessons;
    QList<PlannedAlert> alerts;
    QList<BackupNotification> backupNotifications;
};

// Lets the loads a tick started finish (a subscription may wait for the network) before the
// clock moves on.
void settle(const LessonMonitor& driver) {
    while (driver.pendingReloads() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QJsonObject planJson(const Plan& plan) {
    QJsonArray alerts;
    for (const PlannedAlert& alert : plan.alerts)
        alerts.append(QJsonObject{{QStringLiteral("at"), instantJson(alert.at)},
                                  {QStringLiteral("action"), actionJson(alert.action)}});
    QJsonArray backups;
    for (const BackupNotification& backup : plan.backupNotifications)
        backups.append(QJsonObject{{QStringLiteral("identifier"), backup.identifier},
                                   {QStringLiteral("kind"), backup.kind},
                                   {QStringLiteral("trigger"), instantJson(backup.trigger)},
                                   {QStringLiteral("title"), backup.title},
                                   {QStringLiteral("body"), backup.body}});
    return QJsonObject{{QStringLiteral("date"), plan.day.toString(Qt::ISODate)},
                       {QStringLiteral("timezone"), QString::fromUtf8(plan.zone.id())},
                       {QStringLiteral("lessons"), lessonsJson(plan.lessons)},
                       {QStringLiteral("alerts"), alerts},
                       {QStringLiteral("backupNotifications"), backups}};
}

QString clockTime(Date date, const QTimeZone& zone) {
    return date.toQDateTime().toTimeZone(zone).toString(QStringLiteral("HH:mm:ss"));
}

void printTable(const Plan& plan, QTextStream& out) {
    out << "Plan for " << plan.day.toString(Qt::ISODate) << " (" << plan.zone.id() << ")\n";
    out << "\nLessons (" << plan.lessons.size() << "):\n";
    for (const Lesson& lesson : plan.lessons)
        out << "  " << clockTime(lesson.startTime, plan.zone) << "-"
            << clockTime(lesson.endTime(), plan.zone) << "  " << lesson.studentName << " ("
            << displayName(lesson.platform) << ")\n";
    out << "\nAlerts (" << plan.alerts.size() << "):\n";
    for (const PlannedAlert& alert : plan.alerts)
        out << "  " << clockTime(alert.at, plan.zone) << "  "
            << rawValue(alert.action.state).leftJustified(16) << "  " << alert.action.message
            << '\n';
    out << "\nBackup notifications (" << plan.backupNotifications.size() << "):\n";
    for (const BackupNotification& backup : plan.backupNotifications)
        out << "  " << clockTime(backup.trigger, plan.zone) << "  " << backup.kind.leftJustified(10)
            << "  " << backup.title << "  " << backup.body << "  [" << backup.identifier << "]\n";
}

} // namespace

int runPlanCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    SourceOptions::addTo(parser);
    const QString dateOption = QStringLiteral("date");
    const QString jsonOption = QStringLiteral("json");
    parser.addOption(
        {dateOption, QStringLiteral("Plan this whole day."), QStringLiteral("YYYY-MM-DD")});
    parser.addOption({jsonOption, QStringLiteral("Print JSON.")});
    if (!parseArguments(parser, arguments))
        return 2;

    const QTimeZone zone = processZone();
    const QString dateText = parser.value(dateOption);
    const auto dayClock = clockForDateOption(dateText, zone);
    if (!dayClock)
        return 2;
    // A given day is planned from its start; today from the next whole second on.
    const Date now = (*dayClock)->now();
    const Date start = dateText.isEmpty() ? Date(std::ceil(now.secondsSince1970())) : now;
    Plan plan;
    plan.zone = zone;
    plan.day = start.toQDateTime().toTimeZone(zone).date();
    const Date end = Date::fromQDateTime(plan.day.addDays(1).startOfDay(zone));

    auto started = SimulatedDriver::start(SourceOptions::from(parser), start, zone);
    if (!started) {
        QTextStream(stderr) << "tavrin-cli: " << started.error() << '\n';
        return 1;
    }
    const SimulatedEnvironment& simulation = (*started)->simulation;
    LessonMonitor& driver = (*started)->driver;
    if (const auto failure = (*started)->loadFailure()) {
        QTextStream(stderr) << "tavrin-cli: " << *failure << '\n';
        return 1;
    }
    plan.lessons = driver.lessons();
    for (const NotificationRequest& request : simulation.notificationCenter->pending())
        plan.backupNotifications << backupNotification(request, zone);

    // The real timer's first tick comes at once, then one at each second.
    const double first = start.secondsSince1970();
    for (qint64 second = 0; first + static_cast<double>(second) < end.secondsSince1970();
         ++second) {
        simulation.tickAt(Date(first + static_cast<double>(second)));
        settle(driver);
    }
    plan.alerts = simulation.presenter->alerts();

    QTextStream out(stdout);
    if (parser.isSet(jsonOption))
        out << jsonText(planJson(plan));
    else
        printTable(plan, out);
    return 0;
}

} // namespace tavrin::cli
