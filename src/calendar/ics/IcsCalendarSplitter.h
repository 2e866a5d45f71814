#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace tavrin {

// One VCALENDAR cut into pieces libical parses one by one: the calendar without its events
// (properties, VTIMEZONEs) and each VEVENT block on its own.
struct IcsCalendarPieces {
    QByteArray calendar;
    QList<QByteArray> events;
};

// Reads the component structure of iCalendar text line by line, so that one broken event
// costs only that event. Component names are read case-insensitively; text before the first
// BEGIN:VCALENDAR and after the last END:VCALENDAR is ignored, but for VEVENT and VTIMEZONE
// blocks written without a VCALENDAR: those and what follows them are read as one calendar.
class IcsCalendarSplitter {
public:
    // Whether libical can take the text whole: every BEGIN and END in upper case and matched,
    // no VEVENT inside a VEVENT, nothing but white space around the calendars, no NUL byte, no
    // line longer than limits::calendarLineBytes.
    static bool isWellFormed(const QByteArray& text);

    // The calendars of text, recovered at component boundaries: an event left open (a missing
    // END:VEVENT, a BEGIN:VEVENT inside it, the end of the text) is skipped; a stray
    // END:VCALENDAR inside an event is ignored; NUL bytes are dropped; a property with a line
    // longer than limits::calendarLineBytes is dropped (its event is kept). Each such repair
    // adds a warning.
    static QList<IcsCalendarPieces> split(const QByteArray& text, QStringList& warnings);
};

} // namespace tavrin
