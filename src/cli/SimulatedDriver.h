#pragma once

#include "CliSources.h"
#include "ErrorKeepingSchedule.h"
#include "monitoring/LessonMonitor.h"
#include "monitoring/simulation/SimulatedEnvironment.h"

#include <QTimeZone>
#include <expected>
#include <memory>
#include <optional>

namespace tavrin::cli {

// The application's driver on a simulated clock over a command's sources, as plan and panel
// run it: started (its first load done, the calendars it skipped reported on stderr).
class SimulatedDriver {
public:
    // Fails with the message for stderr when the sources cannot be made.
    static std::expected<std::unique_ptr<SimulatedDriver>, QString>
    start(const SourceOptions& options, Date at, const QTimeZone& zone);

    // "message cause" of the last failed load, for stderr; none while the lessons load.
    std::optional<QString> loadFailure() const;

    const SimulatedEnvironment simulation;
    const LessonSources sources;
    LessonMonitor driver;

private:
    SimulatedDriver(const SimulatedEnvironment& simulation, LessonSources sources,
                    std::shared_ptr<ErrorKeepingSchedule> schedule, const QTimeZone& zone);

    std::shared_ptr<ErrorKeepingSchedule> schedule_;
};

} // namespace tavrin::cli
