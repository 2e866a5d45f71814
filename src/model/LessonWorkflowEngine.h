#pragma once

#include "model/DateProviding.h"
#include "model/TeachingAction.h"

#include <QList>
#include <memory>
#include <optional>

namespace tavrin {

// Turns today's lessons and one instant into the single action that applies at that instant.
// A pure decision: no history, the same result for the same lessons and instant.
class LessonWorkflowEngine {
public:
    static constexpr double oneMinuteMark = 60;
    static constexpr double startNowMark = 20;
    static constexpr double startGrace = 5;

    explicit LessonWorkflowEngine(std::shared_ptr<const DateProviding> dateProvider);

    // Without a date the engine reads its clock.
    TeachingAction action(const QList<Lesson>& lessons,
                          std::optional<Date> date = std::nullopt) const;

    const std::shared_ptr<const DateProviding>& dateProvider() const { return dateProvider_; }

    static QString wrapUpMessage(const std::optional<Lesson>& lesson);
    static QString joinMessage(const Lesson& lesson);
    static std::optional<Date> nextTransitionDate(const Lesson& whileTeaching,
                                                  const std::optional<Lesson>& upcomingLesson,
                                                  Date now);

private:
    std::shared_ptr<const DateProviding> dateProvider_;
};

} // namespace tavrin
