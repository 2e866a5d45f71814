#pragma once

#include "calendar/ics/IcsWindow.h"
#include "sources/CalendarEventStore.h"

#include <QByteArray>
#include <QStringList>
#include <expected>

namespace tavrin {

// What reading one calendar text found: the events overlapping the window, and one warning per
// event or time zone it had to leave out or guess.
struct IcsReading {
    QList<CalendarEventStore::Event> events;
    QStringList warnings;
};

// Reads iCalendar text (one or more VCALENDARs) for a window with libical, after a textual
// prefilter that drops the single events far from the window. Text that is not well formed is
// read one component at a time, keeping every good event (IcsCalendarSplitter).
class IcsCalendarReader {
public:
    // Fails with a short reason when the text is not complete, parsable iCalendar data.
    static std::expected<IcsReading, QString> read(const QByteArray& text, const IcsWindow& window);
};

} // namespace tavrin
