/*
 * Keeps the last calendar text that could be read, together with its events for one window.
 * offer() replaces the copy, and events() answers from it, reading the kept text again when asked
 * for a different window.
 */
#include "calendar/ics/IcsCalendarCopy.h"

#include "calendar/ics/IcsCalendarSplitter.h"

namespace tavrin {

std::expected<QList<CalendarEventStore::Event>, QString>
IcsCalendarCopy::offer(const QByteArray& text, const IcsWindow& window, const Log& log) {
    auto reading = IcsCalendarReader::read(text, window);
    // No member has been assigned yet, so a text that cannot be read leaves the earlier copy and
    // its events in place.
    if (!reading)
        return std::unexpected(reading.error());
    for (const QString& warning : reading->warnings)
        log(warning);
    text_ = text;
    hasGoodCopy_ = true;
    window_ = window;
    events_ = std::move(reading->events);
    return events_;
}

std::optional<QList<CalendarEventStore::Event>> IcsCalendarCopy::events(const IcsWindow& window,
                                                                        const Log& log) {
    if (!hasGoodCopy_)
        return std::nullopt;
    if (window_ != window) {
        // The copy read before, so it reads again.
        auto reading = IcsCalendarReader::read(text_, window);
        // window_ still holds the earlier window here, so the next call with the new one tries the
        // reading again.
        if (!reading)
            return std::nullopt;
        for (const QString& warning : reading->warnings)
            log(warning);
        window_ = window;
        events_ = std::move(reading->events);
    }
    return events_;
}

IcsTextPrefilter::DaySpan IcsCalendarCopy::eventDays() const {
    // Text read one component at a time skips the prefilter, so its days are not judged.
    if (!hasGoodCopy_ || !IcsCalendarSplitter::isWellFormed(text_))
        return IcsTextPrefilter::DaySpan::open();
    return IcsTextPrefilter::eventDays(text_);
}

} // namespace tavrin
