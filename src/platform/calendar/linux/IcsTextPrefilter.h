#pragma once

#include <QByteArray>
#include <QDate>

namespace tavrin {

// Cheap textual passes over iCalendar data that run before libical sees it.
class IcsTextPrefilter {
public:
    // Whether the text starts with BEGIN:VCALENDAR and ends with END:VCALENDAR (a download or
    // write cut short fails this).
    static bool looksComplete(const QByteArray& text);

    // The text without the VEVENT blocks that certainly miss the days first to last: blocks
    // without RRULE, RDATE or RECURRENCE-ID whose DTSTART and DTEND dates both lie more than
    // a day outside them. Anything it cannot judge (folded or odd values, DURATION) is kept.
    static QByteArray withoutDistantEvents(const QByteArray& text, QDate first, QDate last);

    // Whether the text holds any VEVENT block.
    static bool hasEvents(const QByteArray& text);
};

} // namespace tavrin
