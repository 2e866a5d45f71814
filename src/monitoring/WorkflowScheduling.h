#pragma once

#include <functional>

namespace tavrin {

// A repeating tick on the GUI thread.
class WorkflowScheduling {
public:
    virtual ~WorkflowScheduling() = default;
    // Starts ticking with the callback; a second start replaces the first.
    virtual void start(std::function<void()> perform) = 0;
};

} // namespace tavrin
