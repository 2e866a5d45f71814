#pragma once

#include "monitoring/WorkflowScheduling.h"

namespace tavrin {

// A tick that comes only when tick() is called: for simulated days, benchmarks and tests that
// drive the driver on a settable clock.
class SteppedWorkflowScheduler final : public WorkflowScheduling {
public:
    void start(std::function<void()> perform) override;
    // Runs the callback of the last start(), if any.
    void tick() const;
    int starts() const { return starts_; }

private:
    std::function<void()> perform_;
    int starts_ = 0;
};

} // namespace tavrin
