/*
 * Keeps one callback and runs it inside tick(), counting starts instead of timing anything.
 */
#include "monitoring/simulation/SteppedWorkflowScheduler.h"

namespace tavrin {

void SteppedWorkflowScheduler::start(std::function<void()> perform) {
    perform_ = std::move(perform);
    ++starts_;
}

void SteppedWorkflowScheduler::tick() const {
    if (perform_)
        perform_();
}

} // namespace tavrin
