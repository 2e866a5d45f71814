// The cost of one heartbeat of the monitoring driver over a day of 40 lessons: the median of
// many ticks, one simulated second apart, in microseconds (the minute's reload included in
// the sample, the median leaves it out).
#include "BusyDay.h"
#include "monitoring/LessonMonitor.h"
#include "monitoring/simulation/SimulatedEnvironment.h"
#include "sources/StaticLessonScheduleStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <vector>

using namespace tavrin;
using tavrin::bench::busyDay;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir logFolder;
    const QDateTime sevenOClock(QDate::currentDate(), QTime(7, 0));
    const Date morning = Date::fromQDateTime(sevenOClock);
    const SimulatedEnvironment simulation(morning - 600);
    LessonMonitor driver(
        simulation.environment(std::make_shared<StaticLessonScheduleStore>(busyDay(morning)),
                               std::make_shared<DebugLogService>(logFolder.path())));
    QCoro::waitFor(driver.start());

    constexpr int ticks = 20000;
    std::vector<double> micros;
    micros.reserve(ticks);
    for (int i = 0; i < ticks; ++i) {
        simulation.clock->advance(1);
        const auto begin = std::chrono::steady_clock::now();
        simulation.scheduler->tick();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
    }
    std::sort(micros.begin(), micros.end());
    QTextStream(stdout) << "heartbeat with 40 lessons: median " << micros[ticks / 2]
                        << " us, 99th percentile " << micros[ticks * 99 / 100] << " us, max "
                        << micros.back() << " us over " << ticks << " ticks\n";
    return 0;
}
