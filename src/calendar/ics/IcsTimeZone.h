#pragma once

#include <QTimeZone>
#include <libical/ical.h>
#include <variant>

namespace tavrin {

// A time zone of an iCalendar time: a system zone (IANA names, Windows names, UTC, the viewer's
// zone) or a VTIMEZONE embedded in the calendar (owned by its calendar, which must outlive
// this). Times are whole seconds; "wall" seconds count a wall-clock time as if it were UTC.
class IcsTimeZone {
public:
    explicit IcsTimeZone(QTimeZone zone);
    // An embedded zone is asked for no year past lastYear (later instants take the offset at
    // its end), so that libical expands its observances only up to the years checked for it
    // (IcsTimeZoneRules).
    IcsTimeZone(icaltimezone* embedded, int lastYear);

    // The UTC offset in seconds in effect at an instant.
    int offsetAt(qint64 utcSeconds) const;

    // The instant of a wall-clock time. A time that occurs twice is its first occurrence; a
    // time skipped by a forward change is read with the offset before the change, so 02:30 on
    // the spring-forward night lands at 03:30 (RFC 5545).
    qint64 toUtc(qint64 wallSeconds) const;

    qint64 toWall(qint64 utcSeconds) const { return utcSeconds + offsetAt(utcSeconds); }

    // Whether an iCalendar time's fields name a day that exists (no February 30, no month 13)
    // of the years 1 to 9999 and a clock time of that day.
    static bool isPossible(const icaltimetype& time);

    // The wall seconds of an iCalendar time's fields (its zone ignored), and back. The fields
    // must be possible.
    static qint64 wallSeconds(const icaltimetype& time);
    static icaltimetype wallTime(qint64 wallSeconds, bool isDate);

private:
    struct Embedded {
        icaltimezone* zone;
        qint64 lastInstant;
    };
    std::variant<QTimeZone, Embedded> zone_;
};

} // namespace tavrin
