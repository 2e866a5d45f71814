/*
 * Plays simulated time second by second against the monitoring driver, separately works out from
 * the same lessons which alerts were due, and compares the two. run() writes the calendars to a
 * temporary folder, serves the subscription locally and starts the driver on a schedule from
 * lessonSchedule(). Each tick applies the faults that are due, ticks the driver, waits in settle()
 * and then asks the workflow engine what is owed, using a second schedule with its own clock. Owed
 * and shown alerts are matched by notification key once the loop has ended.
 */
#include "app/simulation/TeachingWeek.h"

#include "app/simulation/SimulatedSubscriptionServer.h"
#include "monitoring/LessonMonitor.h"
#include "monitoring/simulation/SimulatedEnvironment.h"
#include "platform/calendar/CalendarStoreFactory.h"
#include "sources/LessonSourceChain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <limits>

namespace tavrin {

namespace {

// Both times must be in the zone later passed to calendarText(), because the digits are written
// without conversion.
struct WeekLesson {
    QString title;
    QDateTime start;
    QDateTime end;
};

// 09:05 on 25 March 2026 becomes 20260325T090500. Without a trailing Z the value is local to the
// TZID written beside it.
QByteArray icsTime(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyyMMdd'T'HHmmss")).toLatin1();
}

// UIDs follow the position in the list, from week-1 in each text. The replacement lesson on day 2
// therefore gets week-12, the UID of the lesson it displaces, and the other events keep theirs.
// Titles are written unescaped, so they must hold no comma, semicolon, backslash or line break.
QByteArray calendarText(const QList<WeekLesson>& lessons, const QTimeZone& zone) {
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrin//teaching week//EN\r\n";
    int uid = 0;
    for (const WeekLesson& lesson : lessons) {
        text += "BEGIN:VEVENT\r\nUID:week-" + QByteArray::number(++uid) +
                "@tavrin.test\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;TZID=" + zone.id() + ':' +
                icsTime(lesson.start) + "\r\nDTEND;TZID=" + zone.id() + ':' + icsTime(lesson.end) +
                "\r\nSUMMARY:" + lesson.title.toUtf8() + "\r\nEND:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

// QSaveFile writes a temporary file and renames it over path in commit(), so a store reading
// during the replacement sees the old text or the new one, not a part.
void writeAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        file.commit();
    }
}

// A missing file counts as 0, so an older log that does not exist adds nothing to the total.
qint64 fileSize(const QString& path) {
    return QFileInfo(path).size();
}

qint64 peakResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // From "VmHWM:   51200 kB", dropping six characters and trimming leaves "51200 kB", whose
        // first word is the number.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// No manual lessons: the week's lessons are all in the calendars.
class NoManualLessons final : public ManualLessonProviding {
public:
    QList<ManualLessonEntry> manualLessons() const override { return {}; }
};

} // namespace

TeachingWeek::Schedule TeachingWeek::lessonSchedule(QStringList sources, const QTimeZone& zone,
                                                    std::shared_ptr<const DateProviding> clock,
                                                    std::shared_ptr<DebugLogService> log,
                                                    const QString& cacheFolder,
                                                    std::function<void()> changed) {
    IcsCalendarEventStore::Options options;
    options.cacheFolder = cacheFolder;
    options.changed = std::move(changed);
    options.watchFolder = CalendarStoreFactory::folderWatch();
    auto events = std::make_shared<IcsCalendarEventStore>([sources] { return sources; }, zone,
                                                          clock, log, options);
    auto lessons = LessonSourceChain::build(events, std::make_shared<NoManualLessons>(),
                                            std::move(clock), zone, std::move(log))
                       .schedule;
    // The store is returned beside the schedule built on it because settle() needs its count of
    // downloads under way.
    return {std::move(events), std::move(lessons)};
}

// Both counts are tested on each pass because a finished download can report a change that starts
// another reload. WaitForMoreEvents sleeps until something arrives instead of spinning.
void TeachingWeek::settle(const LessonMonitor& driver, const IcsCalendarEventStore& events) {
    while (driver.pendingReloads() > 0 || events.fetchesUnderWay() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

TeachingWeek::TeachingWeek(QDate firstDay, QTimeZone zone)
    : firstDay_(firstDay)
    , zone_(std::move(zone)) {}

QDateTime TeachingWeek::local(int day, int hour, int minute, int second) const {
    // addDays counts calendar days, not 24-hour steps, so 09:00 stays 09:00 after the clocks
    // change. The day is not range-checked, and weekEnd() relies on that by passing 7.
    return QDateTime(firstDay_.addDays(day), QTime(hour, minute, second), zone_);
}

QDateTime TeachingWeek::weekEnd() const {
    return local(7, 0, 0);
}

QList<TeachingWeek::Fault> TeachingWeek::weekFaults() const {
    using Kind = Fault::Kind;
    return {
        // Forward across the first lesson's start, then back across the second one's end.
        {Kind::clockJump, local(0, 8, 58, 30), 3600},
        {Kind::clockJump, local(0, 10, 35), -600},
        // Asleep from the first lesson's preparation until the third lesson's.
        {Kind::suspend, local(1, 8, 57), 7200},
        // Mid-lesson: the overlapping 11:30 lesson disappears, a 13:00 one appears.
        {Kind::calendarReplaced, local(replacedDay, 11, 10)},
        // Around the 15:00 lesson that only the subscription holds.
        {Kind::subscriptionDown, local(3, 14, 30), 3600},
        // Inside the start-now window of the 09:50 lesson.
        {Kind::restart, local(4, 9, 49, 50)},
    };
}

TeachingWeek::Counts TeachingWeek::run(const QDateTime& start, const QDateTime& end,
                                       QList<Fault> faults) const {
    // The tick loop walks the faults with one index, so they must be in time order. Faults dated
    // before start are due at the first tick.
    std::sort(faults.begin(), faults.end(),
              [](const Fault& a, const Fault& b) { return a.at < b.at; });
    const auto lessonsOfTheFile = [this](bool replaced) {
        QList<WeekLesson> lessons;
        for (int day = 0; day < 7; ++day) {
            lessons.append(
                {QStringLiteral("Zoom - Anna (CN)"), local(day, 9, 0), local(day, 9, 50)});
            lessons.append({QStringLiteral("Maria"), local(day, 9, 50), local(day, 10, 40)});
            lessons.append(
                {QStringLiteral("LingoAce Lesson: Li Wei"), local(day, 11, 0), local(day, 11, 45)});
            if (replaced && day == replacedDay)
                lessons.append(
                    {QStringLiteral("Zoom - Nell (CN)"), local(day, 13, 0), local(day, 13, 30)});
            else
                lessons.append(
                    {QStringLiteral("Zoom - Omar (CN)"), local(day, 11, 30), local(day, 12, 0)});
        }
        lessons.append({QStringLiteral("Zoom - Nico (CN)"), local(1, 23, 30), local(2, 0, 20)});
        // Across the night the clocks go forward (in zones that have one that week).
        lessons.append({QStringLiteral("Zoom - Dora (CN)"), local(6, 1, 40), local(6, 3, 20)});
        return calendarText(lessons, zone_);
    };
    QList<WeekLesson> subscribed;
    for (int day = 0; day < 7; ++day)
        subscribed.append(
            {QStringLiteral("Zoom - Ivy (CN)"), local(day, 15, 0), local(day, 15, 45)});
    const QByteArray subscription = calendarText(subscribed, zone_);

    // Declared before the server, the schedules and the application, so that the folder is removed
    // after they are destroyed.
    const QTemporaryDir folder;
    const QString calendarFile = folder.filePath(QStringLiteral("lessons.ics"));
    const QString subscriptionCopy = folder.filePath(QStringLiteral("subscribed.ics"));
    const QString stateHome = folder.filePath(QStringLiteral("state"));
    writeAtomically(calendarFile, lessonsOfTheFile(false));
    writeAtomically(subscriptionCopy, subscription);
    SimulatedSubscriptionServer server(subscription);

    // The week as it is: the same calendars read by a store chain of its own, with the
    // subscription read from a copy so that an outage does not change what is owed.
    const SimulatedEnvironment simulation(Date::fromQDateTime(start));
    // The loop moves this clock itself. The separate log and cache folder keeps this reading out
    // of the application's measured log size.
    const auto truthClock = std::make_shared<SettableDateProvider>(simulation.clock->now());
    const QTemporaryDir truthFolder;
    const auto truth = lessonSchedule({calendarFile, subscriptionCopy}, zone_, truthClock,
                                      std::make_shared<DebugLogService>(truthFolder.path()),
                                      truthFolder.filePath(QStringLiteral("cache")))
                           .lessons;
    const LessonWorkflowEngine engine(truthClock);
    QHash<QString, QList<Lesson>> truthByDay; // "date|calendar version" -> lessons
    int calendarVersion = 0;

    Counts counts;
    // The application: its calendar event store, and the driver that holds the whole chain.
    struct App {
        std::shared_ptr<IcsCalendarEventStore> events;
        std::unique_ptr<LessonMonitor> driver;
    };
    const auto startApp = [&] {
        const auto log = std::make_shared<DebugLogService>(stateHome);
        // Created before the schedule because the store's change callback captures it. The
        // connection below carries that signal on to the driver.
        const auto changes = std::make_shared<CalendarChanges>();
        Schedule schedule = lessonSchedule({calendarFile, server.url()}, zone_, simulation.clock,
                                           log, folder.filePath(QStringLiteral("cache")),
                                           [changes] { changes->notify(); });
        AppEnvironment environment =
            simulation.environment(std::move(schedule.lessons), log, zone_);
        // The path is the same at each start, so a restarted driver is given the record file its
        // predecessor used.
        environment.presentedAlerts =
            std::make_shared<PresentedAlerts>(PresentedAlerts::defaultFilePath(stateHome));
        environment.calendarChanges = changes;
        App app{std::move(schedule.events),
                std::make_unique<LessonMonitor>(std::move(environment))};
        // As the application object wires them.
        QObject::connect(changes.get(), &CalendarChanges::changed, app.driver.get(),
                         &LessonMonitor::calendarChanged);
        // Connected before start() so that the loads made while starting are counted. With the
        // driver as context object, the connection ends when the driver does.
        QObject::connect(app.driver.get(), &LessonMonitor::lessonsChanged, app.driver.get(),
                         [&counts] { ++counts.loads; });
        QCoro::waitFor(app.driver->start());
        return app;
    };
    App app = startApp();

    QSet<QString> owed;
    constexpr Date never(std::numeric_limits<double>::infinity());
    // Infinity means nothing is scheduled: no tick reaches it, so the checks below need no
    // separate flag.
    Date subscriptionBackAt = never;
    Date removedLessonCheckAt = never;
    const QString removedLesson =
        QStringLiteral(".%1.Omar")
            .arg(static_cast<qint64>(local(replacedDay, 11, 30).toSecsSinceEpoch()));
    const Date endDate = Date::fromQDateTime(end);
    qsizetype nextFault = 0;
    for (Date now = Date::fromQDateTime(start); now < endDate; now = now + 1) {
        // A jump changes now inside this loop, so a later fault can fall due in the same tick. The
        // index does not go back: after the step from 10:35 to 10:25, the clock passes 10:35 again
        // without a second jump.
        for (; nextFault < faults.size() && Date::fromQDateTime(faults[nextFault].at) <= now;
             ++nextFault) {
            const Fault& fault = faults[nextFault];
            switch (fault.kind) {
            case Fault::Kind::clockJump:
            case Fault::Kind::suspend:
                now = now + fault.seconds;
                break;
            case Fault::Kind::calendarReplaced:
                writeAtomically(calendarFile, lessonsOfTheFile(true));
                // The version is part of the truthByDay key, so this same tick reads the new file
                // to find what is owed.
                ++calendarVersion;
                // With the replacement at 11:10 the check falls at 11:12, while the removed
                // lesson's 11:30 start is still ahead.
                removedLessonCheckAt = now + 120;
                break;
            case Fault::Kind::subscriptionDown:
                server.setFailing(true);
                subscriptionBackAt = now + fault.seconds;
                break;
            case Fault::Kind::restart:
                // The old driver and store are let go before new ones take over the same state and
                // cache folders. The clock is set before startApp() because the first load runs
                // ahead of tickAt().
                app = {};
                simulation.clock->set(now);
                app = startApp();
                break;
            }
        }
        // An outage of 3600 seconds from 14:30 ends at the first tick from 15:30 on. Testing after
        // the faults lets a jump past that time end it at once.
        if (now >= subscriptionBackAt) {
            server.setFailing(false);
            subscriptionBackAt = never;
        }

        simulation.tickAt(now);
        // Loads must finish before the clock moves on, or the tick at which an alert appears would
        // depend on real elapsed time.
        settle(*app.driver, *app.events);
        ++counts.ticks;
        counts.backupRequests += simulation.notificationCenter->addedRequests().size();
        simulation.notificationCenter->clearCalls();

        truthClock->set(now);
        const QString day = now.toQDateTime().toTimeZone(zone_).date().toString(Qt::ISODate) +
                            u'|' + QString::number(calendarVersion);
        // Lessons are read once per local date and calendar version, such as "2026-03-25|0", not
        // at each tick. A read that yields no value counts as a day without lessons.
        if (!truthByDay.contains(day)) {
            truthByDay.clear();
            truthByDay.insert(day,
                              QCoro::waitFor(truth->lessonsForToday()).value_or(QList<Lesson>{}));
        }
        const TeachingAction due = engine.action(truthByDay.value(day), now);
        // The same key comes up tick after tick while an action is current. The set keeps it once,
        // so owed counts alerts, not seconds.
        if (const auto key = LessonMonitor::notificationKey(due, due.state);
            key && LessonMonitor::isAlertWorthy(due.state))
            owed.insert(*key);

        if (now >= removedLessonCheckAt) {
            for (const NotificationRequest& request : simulation.notificationCenter->pending())
                counts.pendingForRemovedLesson += request.identifier.endsWith(removedLesson);
            removedLessonCheckAt = never;
        }
    }

    QHash<QString, int> shown;
    for (const auto& alert : simulation.presenter->alerts()) {
        // Relies on each presented action having a key, and below on its naming either a lesson or
        // a next lesson.
        ++shown[*LessonMonitor::notificationKey(alert.action, alert.action.state)];
        const Lesson& lesson =
            alert.action.lesson ? *alert.action.lesson : *alert.action.nextLesson;
        counts.banners.append(alert.at.toIso8601() + u' ' + rawValue(alert.action.state) + u' ' +
                              lesson.studentName);
    }
    counts.owed = owed.size();
    counts.presented = simulation.presenter->alerts().size();
    for (const QString& key : owed)
        counts.missed += shown.contains(key) ? 0 : 1;
    // A key shown three times adds 2 to repeated and, if it was not owed, 1 to unowed. Hence
    // presented equals owed minus missed plus unowed plus repeated.
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        counts.repeated += it.value() - 1;
        counts.unowed += owed.contains(it.key()) ? 0 : 1;
    }
    const QString logPath = app.driver->debugLogger()->logPath();
    counts.logBytes = fileSize(logPath) + fileSize(app.driver->debugLogger()->olderLogPath());
    counts.peakResidentKiB = peakResidentKiB();
    counts.subscriptionRequests = server.requests();
    return counts;
}

} // namespace tavrin
