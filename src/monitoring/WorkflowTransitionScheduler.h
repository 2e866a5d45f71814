#pragma once

#include "model/DateProviding.h"
#include "model/SystemDateProvider.h"
#include "monitoring/WorkflowScheduling.h"

#include <QObject>
#include <QTimer>
#include <memory>

namespace tavrin {

// The once-a-second tick on the GUI thread. The first tick comes at once (on a later turn of
// the event loop); each later one just after the next whole second of the clock, re-aligned
// on every tick, because lesson transitions fall on whole seconds and a drifting phase would
// see them up to a second late. A busy event loop delays and coalesces ticks, never queues
// them.
class WorkflowTransitionScheduler final : public QObject, public WorkflowScheduling {
    Q_OBJECT

public:
    explicit WorkflowTransitionScheduler(
        std::shared_ptr<const DateProviding> clock = std::make_shared<SystemDateProvider>(),
        QObject* parent = nullptr);

    // Replaces any running tick: from then on only this callback is called.
    void start(std::function<void()> perform) override;

    // How far past a whole second each tick is aimed, so it never lands just before one.
    static constexpr int marginMilliseconds = 1;
    // Milliseconds from now until just after the next whole second.
    static int millisecondsToNextTick(Date now);

private:
    void tick();

    std::shared_ptr<const DateProviding> clock_;
    std::function<void()> perform_;
    QTimer timer_;
};

} // namespace tavrin
