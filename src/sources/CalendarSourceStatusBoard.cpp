/*
 * Holds the latest status of each calendar source and signals when the list changes. A publication
 * replaces the whole list; lesson counts arrive separately and are matched to it by location.
 */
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
    for (CalendarSourceStatus& fresh : statuses) {
        if (!fresh.eventCount || fresh.lessonCount)
            continue;
        // status() still searches the old list here, so this must run before the replacement
        // below. The earlier count stays visible until lessons are counted again.
        if (const auto before = status(fresh.location); before && before->eventCount)
            fresh.lessonCount = before->lessonCount;
    }
    statuses_ = std::move(statuses);
    ++publications_;
    emit changed();
}

void CalendarSourceStatusBoard::countLessons(const QHash<QString, qsizetype>& lessonsByCalendar) {
    bool changed = false;
    for (CalendarSourceStatus& status : statuses_) {
        if (!status.eventCount)
            continue;
        // A calendar that was read but is missing from the map has 0 lessons.
        const qsizetype count = lessonsByCalendar.value(status.location, 0);
        // An unset count differs from 0, so a first count of 0 is signalled too.
        changed = changed || status.lessonCount != count;
        status.lessonCount = count;
    }
    if (changed)
        emit this->changed();
}

} // namespace tavrin
