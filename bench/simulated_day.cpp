// The time the monitoring driver takes to live through one whole simulated day: four lessons,
// a tick at every second from midnight to midnight, the real engine, reloads and backup plan.
#include "model/SettableDateProvider.h"
#include "monitoring/MenuBarViewModel.h"
#include "monitoring/RecordingNotificationCenter.h"
#include "monitoring/SteppedWorkflowScheduler.h"
#include "sources/StaticLessonScheduleStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTextStream>
#include <chrono>

using namespace tavrin;

namespace {

class CountingPresenter final : public TeachingNotificationPresenting {
public:
    void present(const TeachingAction&) override { ++count; }
    int count = 0;
};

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
    const Date nextMidnight = Date::fromQDateTime(QDateTime(today.addDays(1), QTime(0, 0)));
    const QList<Lesson> lessons{
        lessonAt(QStringLiteral("Anna"), TeachingPlatform::zoom, local(9, 0), 3000),
        lessonAt(QStringLiteral("Bo"), TeachingPlatform::lingoAce, local(11, 0), 1500),
        lessonAt(QStringLiteral("Chen"), TeachingPlatform::microsoftTeams, local(11, 25), 1500),
        lessonAt(QStringLiteral("Dana"), TeachingPlatform::onlineLesson, local(15, 0), 1800),
    };

    const auto begin = std::chrono::steady_clock::now();
    auto clock = std::make_shared<SettableDateProvider>(midnight);
    auto logger = std::make_shared<DebugLogService>(logFolder.path());
    auto scheduler = std::make_shared<SteppedWorkflowScheduler>();
    auto presenter = std::make_shared<CountingPresenter>();
    AppEnvironment environment;
    environment.scheduleStore = std::make_shared<StaticLessonScheduleStore>(lessons);
    environment.workflowEngine = std::make_shared<LessonWorkflowEngine>(clock);
    environment.notificationPresenter = presenter;
    environment.scheduler = scheduler;
    environment.systemNotificationScheduler = std::make_shared<SystemNotificationScheduler>(
        std::make_shared<RecordingNotificationCenter>(), logger, clock);
    environment.dateProvider = clock;
    environment.debugLogger = logger;
    MenuBarViewModel driver(std::move(environment));
    QCoro::waitFor(driver.start());
    int ticks = 0;
    for (; clock->now() < nextMidnight; clock->advance(1), ++ticks)
        scheduler->tick();
    const auto end = std::chrono::steady_clock::now();

    QTextStream(stdout) << "simulated day: " << ticks << " ticks, " << presenter->count
                        << " alerts in "
                        << std::chrono::duration<double, std::milli>(end - begin).count()
                        << " ms\n";
    return 0;
}
