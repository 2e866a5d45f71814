/*
 * Turns iCalendar text into the events of a window. Text checks come first and drop distant
 * events, so that libical parses only what is left; each calendar in the parsed tree is then
 * expanded into one shared reading.
 */
#include "platform/calendar/linux/IcsCalendarReader.h"

#include "platform/calendar/linux/IcsEventExpander.h"
#include "platform/calendar/linux/IcsTextPrefilter.h"

#include <memory>

namespace tavrin {

namespace {

// The unique_ptr in read() owns the whole tree; the calendars taken from it are borrowed pointers
// into it.
struct ComponentDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};

QList<icalcomponent*> calendarsIn(icalcomponent* root) {
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
        return {root};
    QList<icalcomponent*> calendars;
    // libical wraps several top-level components in an XROOT; a root of another kind holds no
    // calendar and gives an empty list.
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
    if (!IcsTextPrefilter::looksComplete(text))
        return std::unexpected(QStringLiteral("not complete iCalendar data"));
    const QByteArray kept =
        IcsTextPrefilter::withoutDistantEvents(text, window.firstDay(), window.lastDay());
    IcsReading reading;
    // No events is a valid, empty reading and not an error, and it spares the parse.
    if (!IcsTextPrefilter::hasEvents(kept))
        return reading;
    std::unique_ptr<icalcomponent, ComponentDeleter> root(
        icalparser_parse_string(kept.constData()));
    if (!root)
        return std::unexpected(QStringLiteral("unparsable iCalendar data"));
    const QList<icalcomponent*> calendars = calendarsIn(root.get());
    if (calendars.isEmpty())
        return std::unexpected(QStringLiteral("no VCALENDAR in the data"));
    for (icalcomponent* calendar : calendars)
        IcsEventExpander(calendar, window).expand(reading.events, reading.warnings);
    return reading;
}

} // namespace tavrin
