#pragma once

#include <QByteArray>
#include <QDate>
#include <limits>

namespace tavrin {

// Cheap textual passes over iCalendar data that run before libical sees it.
class IcsTextPrefilter {
public:
    // The days, as yyyymmdd numbers, that the VEVENT blocks of a text can touch, judged by the
    // dates withoutDistantEvents() reads: from the earliest DTSTART date to the latest DTEND
    // date. A series, a block that cannot be judged, or a VTIMEZONE offset of a day or more
    // makes the span open; a text without events has an empty span.
    struct DaySpan {
        int first = std::numeric_limits<int>::max();
        int last = std::numeric_limits<int>::min();

        static DaySpan open() {
            return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
        }
        bool operator==(const DaySpan&) const = default;
    };
    static DaySpan eventDays(const QByteArray& text);

    // The days first to last with the margin withoutDistantEvents() gives them.
    static DaySpan withMargin(QDate first, QDate last);

    // Whether withoutDistantEvents() may keep anything of a text whose eventDays() are span
    // for the days of window (withMargin()): when it cannot, the text holds no event touching
    // those days.
    static bool mayTouch(const DaySpan& span, const DaySpan& window) {
        return span.first <= window.last && span.last >= window.first;
    }

    // Whether the text starts with BEGIN:VCALENDAR (after white space or a byte-order mark) and
    // has an END:VCALENDAR line, names in any case (a download or write cut short fails this);
    // or, for components written without a VCALENDAR, starts with BEGIN:VEVENT or
    // BEGIN:VTIMEZONE and has an END:VEVENT line.
    static bool looksComplete(const QByteArray& text);

    // The text without the VEVENT blocks that certainly miss the days first to last: blocks
    // without RRULE, RDATE or RECURRENCE-ID whose DTSTART and DTEND dates both lie more than
    // two days outside them (dates are wall-clock dates of the event's zone, which may be more
    // than a day from the viewer's). Anything it cannot judge (folded or odd values, DURATION,
    // a VTIMEZONE offset of a day or more) is kept.
    static QByteArray withoutDistantEvents(const QByteArray& text, QDate first, QDate last);

    // Whether the text holds any VEVENT block.
    static bool hasEvents(const QByteArray& text);
};

} // namespace tavrin
