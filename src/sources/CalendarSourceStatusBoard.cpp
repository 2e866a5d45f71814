#include "sources/CalendarSourceStatusBoard.h"

namespace tavrin {

std::optional<CalendarSourceStatus>
CalendarSourceStatusBoard::status(const QString& location) const {
    for (const CalendarSourceStatus& status : statuses_) {
        if (status.location == location.trimmed())
            return status;
    }
    return std::nullopt;
}

void CalendarSourceStatusBoard::publish(QList<CalendarSourceStatus> statuses) {
    statuses_ = std::move(statuses);
    ++publications_;
    emit changed();
}

} // namespace tavrin
