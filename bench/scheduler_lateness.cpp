// Runs the real transition scheduler on the system clock for 30 aligned ticks and prints how
// late each tick came after its whole second: median and worst, in milliseconds.
#include "TickLateness.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    constexpr int measuredTicks = 30;
    const tavrin::bench::TickLateness lateness = tavrin::bench::measureTickLateness(measuredTicks);
    std::printf("scheduler lateness after whole seconds over %d ticks: median %.2f ms, worst %.2f "
                "ms (goal: median < 5 ms, worst < 20 ms)\n",
                measuredTicks, lateness.median, lateness.worst);
    return lateness.median < 5.0 && lateness.worst < 20.0 ? 0 : 1;
}
