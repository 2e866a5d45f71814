#pragma once

#include "calendar/ics/IcsWindow.h"
#include "sources/CalendarEventStore.h"
#include "sources/CalendarSourceStatus.h"

#include <QCoroTask>
#include <expected>
#include <functional>

namespace tavrin {

// One configured calendar source (a file, a folder of files, a subscription, a CalDAV
// calendar or account).
class IcsSource {
public:
    using Result = std::expected<QList<CalendarEventStore::Event>, QString>;
    // Where a source writes what it notices (a full log message).
    using Log = std::function<void(const QString&)>;

    virtual ~IcsSource() = default;

    // The source's events overlapping the window, or why the source cannot be read.
    virtual QCoro::Task<Result> events(IcsWindow window) = 0;

    // When the source was last fetched with a readable calendar; only subscriptions and CalDAV
    // calendars fetch.
    virtual std::optional<Date> lastGoodFetch() const { return std::nullopt; }

    // Whether a download of the source is under way; only subscriptions and CalDAV calendars
    // download.
    virtual bool isFetching() const { return false; }

    // Whether the source has no calendar yet only because its first download has not finished
    // (no copy, no failure): a new subscription or CalDAV calendar.
    virtual bool awaitsFirstCopy() const { return false; }

    // The name the calendar gives itself (a subscription's X-WR-CALNAME), if it gives one.
    virtual std::optional<QString> ownName() const { return std::nullopt; }

    // What the source knows of itself beyond its location, added to the status the store
    // made from the last read: a calendar service's calendars give their kind, name, account
    // and colour, and name a failure beside the last good events they still answer with.
    virtual void describe(CalendarSourceStatus& status) const { (void)status; }

    // What the last read left out, for the teacher; empty when it left nothing out.
    virtual QString notice() const { return {}; }

    // Fetches again at the next read, whatever its refetch interval says (the teacher asked to
    // reload); only sources that fetch from a server do anything.
    virtual void refreshAtNextRead() {}

    // For a location that names an account of several calendars (a CalDAV server's root or a
    // principal): the locations of the calendars found in it, each read as a source of its
    // own; nullopt for a location that is one calendar, or an account not found yet. Waits
    // for the first answer only where the source's timing waits for fetches.
    virtual QCoro::Task<std::optional<QStringList>> calendarsWithin(IcsWindow window) {
        (void)window;
        co_return std::nullopt;
    }
};

} // namespace tavrin
