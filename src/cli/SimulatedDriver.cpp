/*
 * Builds a command's sources on a simulated clock, wraps their schedule so its errors are kept,
 * and blocks until the driver's first load is over.
 */
#include "SimulatedDriver.h"

#include <QCoroTask>

namespace tavrin::cli {

std::expected<std::unique_ptr<SimulatedDriver>, QString>
SimulatedDriver::start(const SourceOptions& options, Date at, const QTimeZone& zone) {
    const SimulatedEnvironment simulation(at);
    auto sources =
        LessonSources::make(options, simulation.clock, zone, DebugLogService::inMemoryOnly());
    if (!sources)
        return std::unexpected(sources.error());
    auto schedule = std::make_shared<ErrorKeepingSchedule>(sources->schedule);
    std::unique_ptr<SimulatedDriver> started(
        new SimulatedDriver(simulation, std::move(*sources), std::move(schedule), zone));
    QCoro::waitFor(started->driver.start());
    reportSkippedCalendars(started->sources);
    return started;
}

// Members are initialised in declaration order, so sources is ready before driver uses it.
// this->sources means the member; the parameter of that name has been moved from by then.
SimulatedDriver::SimulatedDriver(const SimulatedEnvironment& simulation, LessonSources sources,
                                 std::shared_ptr<ErrorKeepingSchedule> schedule,
                                 const QTimeZone& zone)
    : simulation(simulation)
    , sources(std::move(sources))
    , driver(
          simulation.environment(schedule, this->sources.logger, zone, this->sources.statusBoard))
    , schedule_(std::move(schedule)) {}

// The driver decides whether there is a failure; the schedule only supplies the cause, with a
// default Error when it recorded none.
std::optional<QString> SimulatedDriver::loadFailure() const {
    if (!driver.lastErrorMessage())
        return std::nullopt;
    return *driver.lastErrorMessage() + QLatin1Char(' ') +
           schedule_->lastError.value_or(Error()).localizedDescription();
}

} // namespace tavrin::cli
