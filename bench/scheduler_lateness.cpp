// Runs the real transition scheduler on the system clock for 30 aligned ticks and prints how
// late each tick came after its whole second: median and worst, in milliseconds.
#include "model/SystemDateProvider.h"
#include "monitoring/WorkflowTransitionScheduler.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    constexpr int measuredTicks = 30;
    const auto clock = std::make_shared<tavrin::SystemDateProvider>();
    tavrin::WorkflowTransitionScheduler scheduler(clock);
    std::vector<double> lateness;
    bool first = true;
    scheduler.start([&] {
        const double now = clock->now().secondsSince1970();
        // The first tick comes at once, at whatever phase start() was called.
        if (std::exchange(first, false))
            return;
        lateness.push_back((now - std::floor(now)) * 1000.0);
        if (lateness.size() == measuredTicks)
            QCoreApplication::quit();
    });
    app.exec();

    std::vector<double> sorted = lateness;
    std::sort(sorted.begin(), sorted.end());
    const double median = (sorted[measuredTicks / 2 - 1] + sorted[measuredTicks / 2]) / 2.0;
    std::printf("scheduler lateness after whole seconds over %d ticks: median %.2f ms, worst %.2f "
                "ms (goal: median < 5 ms, worst < 20 ms)\n",
                measuredTicks, median, sorted.back());
    return median < 5.0 && sorted.back() < 20.0 ? 0 : 1;
}
