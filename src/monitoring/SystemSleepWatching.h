#pragma once

#include <functional>

namespace tavrin {

// Tells when the system has woken from sleep, on the GUI thread.
class SystemSleepWatching {
public:
    virtual ~SystemSleepWatching() = default;
    // Calls woke after each wake from now on; a second call replaces the first.
    virtual void watch(std::function<void()> woke) = 0;
};

} // namespace tavrin
