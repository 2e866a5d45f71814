/*
 * Stamps each presented action with the clock's time at that moment, so on a simulated clock the
 * stamps are simulated times; actions() copies the actions out without them.
 */
#include "monitoring/simulation/RecordingTeachingPresenter.h"

namespace tavrin {

RecordingTeachingPresenter::RecordingTeachingPresenter(std::shared_ptr<const DateProviding> clock)
    : clock_(std::move(clock)) {}

void RecordingTeachingPresenter::present(const TeachingAction& action) {
    alerts_.append({clock_->now(), action});
}

QList<TeachingAction> RecordingTeachingPresenter::actions() const {
    QList<TeachingAction> result;
    result.reserve(alerts_.size());
    for (const Alert& alert : alerts_)
        result.append(alert.action);
    return result;
}

} // namespace tavrin
