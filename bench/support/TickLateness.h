#pragma once

namespace tavrin::bench {

// How late the real transition scheduler's ticks come after their whole seconds, in
// milliseconds.
struct TickLateness {
    double median = 0;
    double worst = 0;
};

// Runs the scheduler on the system clock, inside this process's event loop (the application
// must exist), for ticks aligned ticks after the first, which comes at once.
TickLateness measureTickLateness(int ticks);

} // namespace tavrin::bench
