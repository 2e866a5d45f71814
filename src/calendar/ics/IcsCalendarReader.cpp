/*
 * Turns iCalendar text into the events of a window along one of two routes. Well-formed text is
 * thinned by the prefilter and parsed by libical in one go; other text is cut into calendars and
 * events, which are parsed apart and put together again. Both routes run IcsEventExpander once per
 * calendar, appending to a single IcsReading. All calendars of one text share one expansion
 * budget.
 */
#include "calendar/ics/IcsCalendarReader.h"

#include "calendar/ics/IcsCalendarSplitter.h"
#include "calendar/ics/IcsEventExpander.h"
#include "calendar/ics/IcsTextPrefilter.h"

#include <memory>

namespace tavrin {

namespace {

struct ComponentDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// libical reads a C string and would stop at the first NUL; isWellFormed refuses text with NUL
// bytes and split drops them. Null when nothing could be parsed.
Component parsed(const QByteArray& text) {
    return Component(icalparser_parse_string(text.constData()));
}

// Text that is not well formed, read one component at a time: the good events of each calendar
// are kept, each one left out is a warning.
std::expected<IcsReading, QString> readRecovered(const QByteArray& text, const IcsWindow& window) {
    IcsReading reading;
    IcsExpansionBudget budget(reading.warnings);
    const QList<IcsCalendarPieces> calendars = IcsCalendarSplitter::split(text, reading.warnings);
    bool anyCalendar = false;
    for (const IcsCalendarPieces& pieces : calendars) {
        Component calendar = parsed(pieces.calendar);
        if (!calendar || icalcomponent_isa(calendar.get()) != ICAL_VCALENDAR_COMPONENT) {
            reading.warnings.append(
                QStringLiteral("calendar properties unreadable, its events read without them"));
            // An empty calendar stands in, so that the events still have a parent to be expanded
            // from.
            calendar = parsed(QByteArrayLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
        }
        anyCalendar = true;
        for (const QByteArray& block : pieces.events) {
            Component event = parsed(block);
            // Adding an event hands its ownership to the calendar, hence release(); a component
            // that is not added is freed at the end of the turn.
            if (event && icalcomponent_isa(event.get()) == ICAL_VEVENT_COMPONENT)
                icalcomponent_add_component(calendar.get(), event.release());
            else
                reading.warnings.append(QStringLiteral("event skipped reason=\"unparsable\""));
        }
        IcsEventExpander(calendar.get(), window, budget).expand(reading.events, reading.warnings);
    }
    if (!anyCalendar)
        return std::unexpected(QStringLiteral("no VCALENDAR in the data"));
    return reading;
}

// libical returns a lone calendar as the root itself and wraps several in an XROOT. The pointers
// still belong to root, which must outlive the list.
QList<icalcomponent*> calendarsIn(icalcomponent* root) {
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
        return {root};
    QList<icalcomponent*> calendars;
    if (icalcomponent_isa(root) != ICAL_XROOT_COMPONENT)
        return calendars;
    for (icalcomponent* child = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
         child; child = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
        calendars.append(child);
    return calendars;
}

} // namespace

std::expected<IcsReading, QString> IcsCalendarReader::read(const QByteArray& text,
                                                           const IcsWindow& window) {
    // Has to come before the recovery, which closes whatever is left open and would pass off a
    // text cut midway as a shorter calendar.
    if (!IcsTextPrefilter::looksComplete(text))
        return std::unexpected(QStringLiteral("not complete iCalendar data"));
    if (!IcsCalendarSplitter::isWellFormed(text))
        return readRecovered(text, window);
    const QByteArray kept =
        IcsTextPrefilter::withoutDistantEvents(text, window.firstDay(), window.lastDay());
    IcsReading reading;
    IcsExpansionBudget budget(reading.warnings);
    // No events left for the window is a successful, empty reading, not a parse failure.
    if (!IcsTextPrefilter::hasEvents(kept))
        return reading;
    const Component root = parsed(kept);
    if (!root)
        return std::unexpected(QStringLiteral("unparsable iCalendar data"));
    const QList<icalcomponent*> calendars = calendarsIn(root.get());
    if (calendars.isEmpty())
        return std::unexpected(QStringLiteral("no VCALENDAR in the data"));
    for (icalcomponent* calendar : calendars)
        IcsEventExpander(calendar, window, budget).expand(reading.events, reading.warnings);
    return reading;
}

} // namespace tavrin
