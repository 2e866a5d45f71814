/*
 * Collects each aligned tick's distance from its whole second in a nested event loop, then sorts
 * the values for the median and the worst.
 */
#include "TickLateness.h"

#include "model/SystemDateProvider.h"
#include "monitoring/WorkflowTransitionScheduler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace tavrin::bench {

TickLateness measureTickLateness(int ticks) {
    const auto clock = std::make_shared<SystemDateProvider>();
    WorkflowTransitionScheduler scheduler(clock);
    std::vector<double> lateness;
    bool first = true;
    QEventLoop loop;
    scheduler.start([&] {
        const double now = clock->now().secondsSince1970();
        // The first tick comes at once, at whatever phase start() was called.
        if (std::exchange(first, false))
            return;
        // A tick at 12.004 s counts as 4 ms.
        lateness.push_back((now - std::floor(now)) * 1000.0);
        if (static_cast<int>(lateness.size()) == ticks)
            loop.quit();
    });
    loop.exec();
    std::sort(lateness.begin(), lateness.end());
    // Needs at least 2 ticks, and an even number for a true median: 30 averages sorted entries 14
    // and 15.
    const auto middle = static_cast<std::size_t>(ticks / 2);
    return {(lateness[middle - 1] + lateness[middle]) / 2.0, lateness.back()};
}

} // namespace tavrin::bench
