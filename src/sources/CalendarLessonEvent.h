#pragma once

#include "model/Date.h"
#include "sources/CalendarEventStore.h"

#include <QString>
#include <QUrl>
#include <optional>

namespace tavrin {

// One calendar event as the lesson parser sees it.
struct CalendarLessonEvent {
    QString title;
    Date startDate;
    Date endDate;
    std::optional<QString> location;
    std::optional<QString> notes;
    std::optional<QUrl> url;
    // The calendar's own meeting links (CalendarEventStore::Event::meetingLinks).
    QList<QUrl> meetingLinks{};

    bool operator==(const CalendarLessonEvent&) const = default;

    // Field by field from the platform's event; a missing title becomes the empty string.
    static CalendarLessonEvent from(const CalendarEventStore::Event& event);
};

} // namespace tavrin
