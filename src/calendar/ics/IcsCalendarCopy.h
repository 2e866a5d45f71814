#pragma once

#include "calendar/ics/IcsCalendarReader.h"
#include "calendar/ics/IcsTextPrefilter.h"

#include <functional>
#include <optional>

namespace tavrin {

// The last good text of one calendar source and its events for the window last asked for.
// New text replaces the copy only when it reads; a truncated or unparsable text never does.
class IcsCalendarCopy {
public:
    using Log = std::function<void(const QString&)>;

    // Reads text for the window; when it reads, it becomes the copy. Fails with the reason and
    // leaves the copy as it was otherwise. Warnings of the read go to log.
    std::expected<QList<CalendarEventStore::Event>, QString>
    offer(const QByteArray& text, const IcsWindow& window, const Log& log);

    // The copy's events in the window, read again only for a new window; nothing without a
    // good copy.
    std::optional<QList<CalendarEventStore::Event>> events(const IcsWindow& window, const Log& log);

    bool hasGoodCopy() const { return hasGoodCopy_; }
    // Whether the good copy is exactly this text.
    bool holds(const QByteArray& text) const { return hasGoodCopy_ && text_ == text; }

    // The days the good copy's events can touch (IcsTextPrefilter::eventDays), judged from its
    // text at each call; open without a good copy.
    IcsTextPrefilter::DaySpan eventDays() const;

private:
    QByteArray text_;
    bool hasGoodCopy_ = false;
    std::optional<IcsWindow> window_;
    QList<CalendarEventStore::Event> events_;
};

} // namespace tavrin
