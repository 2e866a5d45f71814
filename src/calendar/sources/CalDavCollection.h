#pragma once

#include "calendar/ics/IcsWindow.h"
#include "calendar/sources/CalDavClient.h"

#include <QCoroTask>
#include <QMap>
#include <optional>

namespace tavrin {

// What the CalDAV client knows of one calendar collection (RFC 4791) between two reads, in
// memory only: its own description, and the objects that occur in the last window read, each
// with its ETag. refreshed() brings it up to date at the cost the server allows: where it
// offers sync-collection (RFC 6578), one REPORT with the sync-token (an unchanged calendar
// costs that one small request); else one PROPFIND of the collection's tag (the ctag, or the
// sync-token or ETag of the collection). Only when that says something changed, or for a new
// window (whose query keeps the token it has), a calendar-query REPORT with a time-range lists the
// objects with their ETags, and a calendar-multiget fetches those whose ETag is new.
struct CalDavCollection {
    struct Object {
        QString entityTag;
        QByteArray data;
    };

    QUrl url;
    bool described = false;
    QString displayName;
    QString colour;
    bool offersSync = false;
    QString syncToken;
    QString tag;
    // The window the objects answer (the asked one a day wider each side), by its bounds.
    std::optional<std::pair<Date, Date>> span;
    // By href, so that the calendar text keeps its order.
    QMap<QString, Object> objects;

    // Takes the collection's description from its PROPFIND answer (CalDavDiscovery's
    // propertiesAsked): its name, colour, whether it offers sync-collection, its token and tag.
    void describe(const CalDavMultistatus::Response& response);
    // The calendar text of the objects, one VCALENDAR each, for the iCalendar reader.
    QByteArray text() const;
    // The span of a read: the window a day wider each side, as Evolution Data Server asks too,
    // so that an event whose zone the server reads otherwise is still found.
    static std::pair<Date, Date> spanOf(const IcsWindow& window);

    using Refreshed = std::expected<CalDavCollection, CalDavClient::Failure>;
    static QCoro::Task<Refreshed> refreshed(const CalDavClient& client, CalDavCollection known,
                                            IcsWindow window);
};

} // namespace tavrin
