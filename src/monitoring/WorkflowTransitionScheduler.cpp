#include "monitoring/WorkflowTransitionScheduler.h"

#include <cmath>

namespace tavrin {

WorkflowTransitionScheduler::WorkflowTransitionScheduler(std::shared_ptr<const DateProviding> clock,
                                                         QObject* parent)
    : QObject(parent)
    , clock_(std::move(clock)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &WorkflowTransitionScheduler::tick);
}

void WorkflowTransitionScheduler::start(std::function<void()> perform) {
    perform_ = std::move(perform);
    timer_.start(0);
}

int WorkflowTransitionScheduler::millisecondsToNextTick(Date now) {
    const double seconds = now.secondsSince1970();
    const double untilBoundary = std::floor(seconds) + 1.0 - seconds;
    return static_cast<int>(std::ceil(untilBoundary * 1000.0)) + marginMilliseconds;
}

void WorkflowTransitionScheduler::tick() {
    // Held locally: the callback may call start() and replace perform_ while it runs.
    const std::function<void()> perform = perform_;
    if (perform)
        perform();
    // Armed after the callback, from the clock as it is then: a slow callback or a clock
    // change costs at most one tick and never shifts the later ones. A start() made by the
    // callback has armed the timer already.
    if (!timer_.isActive())
        timer_.start(millisecondsToNextTick(clock_->now()));
}

} // namespace tavrin
