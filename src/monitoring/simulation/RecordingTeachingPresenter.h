#pragma once

#include "model/DateProviding.h"
#include "monitoring/TeachingNotificationPresenting.h"

#include <QList>
#include <memory>

namespace tavrin {

// A presenter that shows nothing: it keeps every action it is handed with the clock's time of
// the handing, in order. For simulated days, benchmarks and tests.
class RecordingTeachingPresenter final : public TeachingNotificationPresenting {
public:
    struct Alert {
        Date at;
        TeachingAction action;
    };

    explicit RecordingTeachingPresenter(std::shared_ptr<const DateProviding> clock);

    void present(const TeachingAction& action) override;

    const QList<Alert>& alerts() const { return alerts_; }
    // The presented actions alone, in order.
    QList<TeachingAction> actions() const;

private:
    std::shared_ptr<const DateProviding> clock_;
    QList<Alert> alerts_;
};

} // namespace tavrin
