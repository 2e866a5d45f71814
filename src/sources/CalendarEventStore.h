#pragma once

#include "model/Date.h"
#include "model/Error.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <expected>
#include <optional>

namespace tavrin {

// The platform's calendar database as the lesson store sees it: a permission to read events,
// a way to ask for it, and a query of every event overlapping a time window.
class CalendarEventStore {
public:
    enum class AuthorizationStatus { notDetermined, fullAccess };

    // One event, or one occurrence of a recurring event, as the platform reports it.
    struct Event {
        QString title;
        Date start;
        Date end;
        std::optional<QString> location;
        std::optional<QString> notes;
        std::optional<QUrl> url;
        bool isAllDay = false;
        // The location of the calendar it was read from (as CalendarSourceStatus names it);
        // empty where the store does not say.
        QString calendar{};
        // The links the calendar gives as the event's meeting, in its own properties (a
        // conference, Google's or Microsoft's meeting link, the meeting link of an HTML
        // description), in the order they are preferred; not yet checked safe to open.
        QList<QUrl> meetingLinks{};

        bool operator==(const Event&) const = default;
    };
    using EventsResult = std::expected<QList<Event>, Error>;

    virtual ~CalendarEventStore() = default;

    virtual AuthorizationStatus authorizationStatus() const = 0;

    // Asks for full access to events: granted, or the platform's error saying why not.
    virtual QCoro::Task<std::expected<void, Error>> requestFullAccess() = 0;

    // Every event of every calendar that overlaps [start, end), in a stable order. Fails only
    // when no calendar at all could be read.
    virtual QCoro::Task<EventsResult> events(Date start, Date end) = 0;
};

} // namespace tavrin
