// The time the monitoring driver takes to live through one whole simulated day: four lessons,
// a tick at every second from midnight to midnight, the real engine, reloads and backup plan.
#include "monitoring/LessonMonitor.h"
#include "monitoring/simulation/SimulatedEnvironment.h"
#include "sources/StaticLessonScheduleStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTextStream>
#include <chrono>

using namespace tavrin;

namespace {

// Takes the platform's settings from the default profiles and gives each lesson a fresh random id,
// so two lessons are distinct even with equal names and times. The duration is in seconds: 3000 is
// 50 minutes.
Lesson lessonAt(const QString& name, TeachingPlatform platform, Date start, double duration) {
    return Lesson{QUuid::createUuid(),
                  name,
                  platform,
                  start,
                  duration,
                  PlatformProfile::defaults().value(platform)};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir logFolder;
    const QDate today = QDate::currentDate();
    const auto local = [&](int hour, int minute) {
        return Date::fromQDateTime(QDateTime(today, QTime(hour, minute)));
    };
    const Date midnight = Date::fromQDateTime(QDateTime(today, QTime(0, 0)));
    // Found through the calendar and not by adding 86400 seconds, so the end is right on days when
    // the clocks change.
    const Date nextMidnight = Date::fromQDateTime(QDateTime(today.addDays(1), QTime(0, 0)));
    // Bo's lesson starts at 11:00 and lasts 1500 seconds, so it ends at 11:25, exactly when Chen's
    // begins; the day thus includes two lessons back to back.
    const QList<Lesson> lessons{
        lessonAt(QStringLiteral("Anna"), TeachingPlatform::zoom, local(9, 0), 3000),
        lessonAt(QStringLiteral("Bo"), TeachingPlatform::lingoAce, local(11, 0), 1500),
        lessonAt(QStringLiteral("Chen"), TeachingPlatform::microsoftTeams, local(11, 25), 1500),
        lessonAt(QStringLiteral("Dana"), TeachingPlatform::onlineLesson, local(15, 0), 1800),
    };

    // Building the simulation and starting the driver are part of the measured time.
    const auto begin = std::chrono::steady_clock::now();
    const SimulatedEnvironment simulation(midnight);
    LessonMonitor driver(
        simulation.environment(std::make_shared<StaticLessonScheduleStore>(lessons),
                               std::make_shared<DebugLogService>(logFolder.path())));
    // The start has to be complete before the first tick.
    QCoro::waitFor(driver.start());
    int ticks = 0;
    // Midnight is ticked and the next midnight is not, which makes 86400 ticks on an ordinary day
    // and 82800 on one of 23 hours.
    for (Date now = midnight; now < nextMidnight; now = now + 1, ++ticks)
        simulation.tickAt(now);
    const auto end = std::chrono::steady_clock::now();

    QTextStream(stdout) << "simulated day: " << ticks << " ticks, "
                        << simulation.presenter->alerts().size() << " alerts in "
                        << std::chrono::duration<double, std::milli>(end - begin).count()
                        << " ms\n";
    return 0;
}
