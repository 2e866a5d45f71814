#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace tavrin {

// Asks the teacher for a calendar to add: a file, a folder or a subscription address. Each
// returns what was chosen, or nothing when the teacher cancelled.
class CalendarSourcePicking {
public:
    virtual ~CalendarSourcePicking() = default;
    virtual std::optional<QString> pickCalendarFile(QWidget* parent) = 0;
    virtual std::optional<QString> pickCalendarFolder(QWidget* parent) = 0;
    virtual std::optional<QString> askSubscriptionAddress(QWidget* parent) = 0;
};

} // namespace tavrin
