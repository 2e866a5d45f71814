/*
 * Expands the VEVENTs of one calendar into single events that overlap the window. expand() makes
 * two passes: the first gathers the properties and the keys of overridden occurrences, since an
 * override may stand after its series; the second takes each event through start, span, candidate
 * starts, exclusions and the window test. Candidates are held as wall-clock seconds in the zone of
 * the event's start, so a series keeps its local hour across a clock change, and they become UTC
 * instants only near the end. One Reader carries the window, the zone resolver and the warnings
 * through all of it.
 */
#include "platform/calendar/linux/IcsEventExpander.h"

#include "diagnostics/DebugLogService.h"

#include <QSet>
#include <algorithm>

namespace tavrin {

namespace {

using Event = CalendarEventStore::Event;

constexpr qint64 secondsPerDay = 86400;
// A bound on the occurrences walked for one rule, so a rule of every second cannot stall.
constexpr int maximumIterations = 200000;

// Rounds down, where plain division would round toward zero: -1 gives 0 - 1 = -1, the day before
// 1970, while -86400 has no remainder and gives -1 too.
qint64 dayOf(qint64 wall) {
    return wall / secondsPerDay - (wall % secondsPerDay < 0 ? 1 : 0);
}

QString text(const char* value) {
    return QString::fromUtf8(value ? value : "");
}

QString tzidOf(icalproperty* property) {
    icalparameter* parameter = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    return parameter ? text(icalparameter_get_tzid(parameter)) : QString();
}

// The properties of one VEVENT, gathered in a single pass over its property cursor (other
// libical calls reset that cursor).
struct Properties {
    icalproperty* summary = nullptr;
    icalproperty* location = nullptr;
    icalproperty* description = nullptr;
    icalproperty* url = nullptr;
    icalproperty* uid = nullptr;
    icalproperty* dtstart = nullptr;
    icalproperty* dtend = nullptr;
    icalproperty* duration = nullptr;
    icalproperty* recurrenceId = nullptr;
    QList<icalproperty*> rrules;
    QList<icalproperty*> rdates;
    QList<icalproperty*> exdates;
    // Parser errors that concern the event's times; a single one makes expand() skip the event.
    QStringList timeErrors;
};

// The spaces around each name make it match as a whole word. Errors about other properties, such
// as SUMMARY, do not count, so they do not cost the event.
bool isTimeError(const QString& message) {
    static const QStringList names{QStringLiteral(" DTSTART "),      QStringLiteral(" DTEND "),
                                   QStringLiteral(" DURATION "),     QStringLiteral(" RRULE "),
                                   QStringLiteral(" RDATE "),        QStringLiteral(" EXDATE "),
                                   QStringLiteral(" RECURRENCE-ID ")};
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& name) { return message.contains(name); });
}

// Takes all pointers from the cursor before looking at them. If a single-valued property occurs
// twice, the last one wins; the RRULE, RDATE and EXDATE lists keep each one. The pointers still
// belong to the component.
Properties gather(icalcomponent* component) {
    QList<icalproperty*> all;
    for (icalproperty* property = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY);
         property; property = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY))
        all.append(property);
    Properties found;
    for (icalproperty* property : all) {
        switch (icalproperty_isa(property)) {
        case ICAL_SUMMARY_PROPERTY:
            found.summary = property;
            break;
        case ICAL_LOCATION_PROPERTY:
            found.location = property;
            break;
        case ICAL_DESCRIPTION_PROPERTY:
            found.description = property;
            break;
        case ICAL_URL_PROPERTY:
            found.url = property;
            break;
        case ICAL_UID_PROPERTY:
            found.uid = property;
            break;
        case ICAL_DTSTART_PROPERTY:
            found.dtstart = property;
            break;
        case ICAL_DTEND_PROPERTY:
            found.dtend = property;
            break;
        case ICAL_DURATION_PROPERTY:
            found.duration = property;
            break;
        case ICAL_RECURRENCEID_PROPERTY:
            found.recurrenceId = property;
            break;
        case ICAL_RRULE_PROPERTY:
            found.rrules.append(property);
            break;
        case ICAL_RDATE_PROPERTY:
            found.rdates.append(property);
            break;
        case ICAL_EXDATE_PROPERTY:
            found.exdates.append(property);
            break;
        // libical records a property it could not parse as an X-LIC-ERROR property in the same
        // component.
        case ICAL_XLICERROR_PROPERTY:
            if (const QString message = text(icalproperty_get_xlicerror(property));
                isTimeError(message))
                found.timeErrors.append(message);
            break;
        default:
            break;
        }
    }
    return found;
}

// A time of the calendar with the zone its wall-clock value is read in.
struct ZonedTime {
    // Comparable only with wall values of the same zone; use instant() across zones.
    qint64 wall = 0;
    IcsTimeZone zone;
    bool isDate = false;

    qint64 instant() const { return zone.toUtc(wall); }
};

// The length of an event: wall-clock seconds (the days of a DURATION or of a DATE span) and
// exact seconds added after.
struct Span {
    qint64 wallDelta = 0;
    qint64 exactDelta = 0;
};

struct Candidate {
    qint64 wall = 0;
    // A UTC instant, set only for an RDATE period; without it the end follows from the event's
    // Span.
    std::optional<qint64> end;
};

// Reads times against the window and the calendar's zones. It holds references, so it must not
// outlive the expand() call that creates it; the set of unknown zones lasts as long, so each such
// TZID is warned about once per call.
class Reader {
public:
    Reader(const IcsWindow& window, IcsTimeZoneResolver& resolver, QStringList& warnings)
        : window_(window)
        , resolver_(resolver)
        , warnings_(warnings) {}

    // The order of the tests decides the zone: a date is local whatever its TZID, then a UTC time
    // is UTC, then the TZID counts, and a time without one is floating and read as local. A null
    // or invalid time gives nothing, and the callers choose what to do without it.
    std::optional<ZonedTime> zoned(icalproperty* property, const icaltimetype& time) {
        if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time))
            return std::nullopt;
        const qint64 wall = IcsTimeZone::wallSeconds(time);
        if (time.is_date)
            return ZonedTime{wall, local(), true};
        if (icaltime_is_utc(time))
            return ZonedTime{wall, IcsTimeZone(QTimeZone::utc()), false};
        const QString tzid = tzidOf(property);
        if (tzid.isEmpty())
            return ZonedTime{wall, local(), false};
        if (auto zone = resolver_.resolve(tzid))
            return ZonedTime{wall, *zone, false};
        if (!unknownZones_.contains(tzid)) {
            unknownZones_.insert(tzid);
            warnings_.append(QStringLiteral("unknown time zone tzid=%1 read in the local zone")
                                 .arg(DebugLogService::quoted(tzid)));
        }
        return ZonedTime{wall, local(), false};
    }

    IcsTimeZone local() const { return IcsTimeZone(window_.localZone); }

    // Both borders are half-open: an event that ends exactly at the window's start, or starts
    // exactly at its end, is out. The last test lets in an event without length at the window's
    // start: with start = end = 100 and a window from 100, end > 100 fails but start >= 100 holds.
    // An end before the start counts as the start.
    bool overlaps(qint64 start, qint64 end) const {
        const qint64 windowStart = static_cast<qint64>(window_.start.secondsSince1970());
        const qint64 windowEnd = static_cast<qint64>(window_.end.secondsSince1970());
        return start < windowEnd && (std::max(start, end) > windowStart || start >= windowStart);
    }

    void warn(const QString& message) { warnings_.append(message); }

private:
    const IcsWindow& window_;
    IcsTimeZoneResolver& resolver_;
    QStringList& warnings_;
    QSet<QString> unknownZones_;
};

Span spanOf(const Properties& properties, const ZonedTime& start, Reader& reader) {
    if (properties.dtend) {
        // DTEND goes before DURATION, but an invalid one falls through to DURATION and then to the
        // default.
        if (auto end = reader.zoned(properties.dtend, icalproperty_get_dtend(properties.dtend))) {
            // Dates span whole (nominal) days; times keep the first occurrence's exact length.
            if (end->isDate && start.isDate)
                return Span{end->wall - start.wall, 0};
            // Subtracting instants gives the right length even when DTEND is in another zone than
            // DTSTART.
            return Span{0, end->instant() - start.instant()};
        }
    }
    if (properties.duration) {
        const icaldurationtype duration = icalproperty_get_duration(properties.duration);
        const qint64 sign = duration.is_neg ? -1 : 1;
        // Days and time parts are kept apart: P1DT2H gives wallDelta 86400 and exactDelta 7200, so
        // the day ends at the same local hour even across a clock change, and the two hours are
        // then added as real time.
        return Span{sign * (duration.weeks * 7 + duration.days) * secondsPerDay,
                    sign * (duration.hours * 3600 + duration.minutes * 60 + duration.seconds)};
    }
    // With neither end nor duration, a date lasts one day and a time has no length.
    return Span{start.isDate ? secondsPerDay : 0, 0};
}

// UNTIL compared in the start's wall clock, as the iterator walks wall-clock times.
icaltimetype untilInWallClock(icaltimetype until, const ZonedTime& start) {
    if (icaltime_is_null_time(until))
        return until;
    qint64 wall = IcsTimeZone::wallSeconds(until);
    // With a start zone two hours ahead of UTC, an UNTIL of 08:00Z becomes 10:00. A date as UNTIL
    // for a timed start is moved to 23:59:59 of that day (86399 seconds on), so that occurrences
    // on the last day still count.
    if (icaltime_is_utc(until))
        wall = start.zone.toWall(wall);
    else if (until.is_date && !start.isDate)
        wall += secondsPerDay - 1;
    return IcsTimeZone::wallTime(wall, start.isDate);
}

bool isEmpty(const short* values) {
    return values[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

// The wall-clock distance between occurrences of a rule whose occurrences are evenly spaced
// (DAILY without BY parts, WEEKLY on the start's weekday only), nothing for other rules.
std::optional<qint64> evenStep(const icalrecurrencetype& rule, const icaltimetype& start) {
    // These BY parts can make the spacing uneven or add occurrences in between, so one of them is
    // enough to give up on a fixed step. BYDAY is judged separately below.
    if ((rule.rscale && *rule.rscale) || !isEmpty(rule.by_second) || !isEmpty(rule.by_minute) ||
        !isEmpty(rule.by_hour) || !isEmpty(rule.by_month_day) || !isEmpty(rule.by_year_day) ||
        !isEmpty(rule.by_week_no) || !isEmpty(rule.by_month) || !isEmpty(rule.by_set_pos))
        return std::nullopt;
    const qint64 interval = std::max<qint64>(1, rule.interval);
    if (rule.freq == ICAL_DAILY_RECURRENCE && isEmpty(rule.by_day))
        return interval * secondsPerDay;
    // BYDAY passes if it is absent or holds exactly one weekday, without a position such as the 2
    // in 2MO, equal to the start's. Both libical functions number the days from Sunday as 1, so
    // the numbers compare directly.
    const bool onStartWeekday =
        isEmpty(rule.by_day) ||
        (rule.by_day[1] == ICAL_RECURRENCE_ARRAY_MAX &&
         icalrecurrencetype_day_position(rule.by_day[0]) == 0 &&
         static_cast<int>(icalrecurrencetype_day_day_of_week(rule.by_day[0])) ==
             icaltime_day_of_week(start));
    if (rule.freq == ICAL_WEEKLY_RECURRENCE && onStartWeekday)
        return interval * 7 * secondsPerDay;
    return std::nullopt;
}

// COUNT keeps the iterator from jumping ahead (it must count from the start); for evenly
// spaced occurrences the same rule ends at a known last occurrence, so UNTIL replaces it.
void countAsUntil(icalrecurrencetype& rule, const ZonedTime& start) {
    const icaltimetype first = IcsTimeZone::wallTime(start.wall, start.isDate);
    const auto step = evenStep(rule, first);
    if (rule.count <= 0 || !step)
        return;
    // The start is itself the first occurrence, hence count - 1: a daily rule with COUNT=10 ends 9
    // * 86400 = 777600 seconds after the start. If the rule has an UNTIL as well, the earlier
    // limit holds.
    qint64 last = start.wall + (rule.count - 1) * *step;
    if (!icaltime_is_null_time(rule.until))
        last = std::min(last, IcsTimeZone::wallSeconds(rule.until));
    // A count of 0 means no COUNT, which is also what addRuleOccurrences() tests before it jumps
    // ahead.
    rule.count = 0;
    rule.until = IcsTimeZone::wallTime(last, start.isDate);
}

// Appends the rule's occurrences between lowerWall and upperWall, both included. The start may be
// among them although expand() has already added it; expand() drops such repeats later.
void addRuleOccurrences(icalproperty* property, const ZonedTime& start, qint64 lowerWall,
                        qint64 upperWall, QList<Candidate>& candidates, Reader& reader) {
    icalrecurrencetype rule = icalproperty_get_rrule(property);
    // Must come before countAsUntil(), which compares UNTIL with wall-clock seconds of the start's
    // zone.
    rule.until = untilInWallClock(rule.until, start);
    countAsUntil(rule, start);
    icalrecur_iterator* iterator =
        icalrecur_iterator_new(rule, IcsTimeZone::wallTime(start.wall, start.isDate));
    if (!iterator) {
        reader.warn(
            QStringLiteral("recurrence rule ignored rule=%1")
                .arg(DebugLogService::quoted(text(icalproperty_get_value_as_string(property)))));
        return;
    }
    // Jumping near the window spares the walk through the years of an old series. A rule that
    // still has a COUNT is walked from its start, since skipped occurrences would not be counted;
    // the loop then drops those below lowerWall.
    if (rule.count == 0 && lowerWall > start.wall)
        icalrecur_iterator_set_start(iterator, IcsTimeZone::wallTime(lowerWall, start.isDate));
    for (int step = 0; step < maximumIterations; ++step) {
        const icaltimetype next = icalrecur_iterator_next(iterator);
        if (icaltime_is_null_time(next))
            break;
        const qint64 wall = IcsTimeZone::wallSeconds(next);
        // Occurrences come in increasing order, so the first one past the bound ends the walk,
        // also for a rule without an end.
        if (wall > upperWall)
            break;
        if (wall >= lowerWall)
            candidates.append({wall, std::nullopt});
    }
    icalrecur_iterator_free(iterator);
}

void addDateOccurrence(icalproperty* property, const ZonedTime& start, QList<Candidate>& candidates,
                       Reader& reader) {
    const icaldatetimeperiodtype value = icalproperty_get_rdate(property);
    // An RDATE holds either a single time or a period; a null time means that it is a period.
    if (!icaltime_is_null_time(value.time)) {
        // The RDATE may be in a zone of its own. It goes through its instant into the start's wall
        // clock, so that all candidates can be sorted and compared on one clock.
        if (auto time = reader.zoned(property, value.time))
            candidates.append({start.zone.toWall(time->instant()), std::nullopt});
        return;
    }
    const auto periodStart = reader.zoned(property, value.period.start);
    if (!periodStart)
        return;
    const qint64 startInstant = periodStart->instant();
    // A period is given by its end or by its duration; a valid end replaces the one worked out
    // from the duration.
    qint64 endInstant = startInstant + icaldurationtype_as_int(value.period.duration);
    if (auto periodEnd = reader.zoned(property, value.period.end))
        endInstant = periodEnd->instant();
    candidates.append({start.zone.toWall(startInstant), endInstant});
}

// What EXDATE takes out of a series: exact instants, and whole days in the wall clock of the
// series' zone.
struct Exclusions {
    QSet<qint64> instants;
    QSet<qint64> days;

    bool excludes(qint64 instant, qint64 wall) const {
        return instants.contains(instant) || days.contains(dayOf(wall));
    }
};

Exclusions exclusionsOf(const Properties& properties, const ZonedTime& start, Reader& reader) {
    Exclusions exclusions;
    for (icalproperty* property : properties.exdates) {
        const auto time = reader.zoned(property, icalproperty_get_exdate(property));
        if (!time)
            continue;
        // A date given for a timed series removes each occurrence on that day. For a series of
        // dates it is read in the same local zone as the start, so its instant equals that of the
        // occurrence and the exact test finds it.
        if (time->isDate && !start.isDate)
            exclusions.days.insert(dayOf(time->wall));
        else
            exclusions.instants.insert(time->instant());
    }
    return exclusions;
}

// Holds what the occurrences of an event share; expand() copies it and fills in start and end.
// Location and notes stay unset when the property is missing, which differs from a property with
// no text.
Event eventTemplate(const Properties& properties, bool isAllDay) {
    const auto optionalText = [](icalproperty* property, auto getter) -> std::optional<QString> {
        if (!property)
            return std::nullopt;
        return text(getter(property));
    };
    Event event;
    event.title = properties.summary ? text(icalproperty_get_summary(properties.summary))
                                     : QString(QLatin1String(""));
    event.location = optionalText(properties.location, icalproperty_get_location);
    event.notes = optionalText(properties.description, icalproperty_get_description);
    if (properties.url)
        event.url = QUrl(text(icalproperty_get_url(properties.url)));
    event.isAllDay = isAllDay;
    return event;
}

using OverrideKey = std::pair<QString, qint64>;

} // namespace

IcsEventExpander::IcsEventExpander(icalcomponent* vcalendar, IcsWindow window)
    : vcalendar_(vcalendar)
    , window_(std::move(window))
    , resolver_(vcalendar) {}

void IcsEventExpander::expand(QList<Event>& events, QStringList& warnings) {
    Reader reader(window_, resolver_, warnings);
    QList<icalcomponent*> components;
    for (icalcomponent* component =
             icalcomponent_get_first_component(vcalendar_, ICAL_VEVENT_COMPONENT);
         component; component = icalcomponent_get_next_component(vcalendar_, ICAL_VEVENT_COMPONENT))
        components.append(component);
    QList<Properties> gathered;
    QSet<OverrideKey> overrides;
    for (icalcomponent* component : components) {
        gathered.append(gather(component));
        const Properties& properties = gathered.back();
        // The key is the UID with the instant that is replaced, not the override's own new start.
        // It is kept even if the override itself falls outside the window, so an occurrence moved
        // out of it does not stay at its old time.
        if (!properties.recurrenceId || !properties.uid)
            continue;
        if (auto id = reader.zoned(properties.recurrenceId,
                                   icalproperty_get_recurrenceid(properties.recurrenceId)))
            overrides.insert({text(icalproperty_get_uid(properties.uid)), id->instant()});
    }
    for (const Properties& properties : gathered) {
        const QString uid = properties.uid ? text(icalproperty_get_uid(properties.uid)) : QString();
        if (!properties.timeErrors.isEmpty()) {
            warnings.append(QStringLiteral("event skipped uid=%1 reason=%2")
                                .arg(DebugLogService::quoted(uid),
                                     DebugLogService::quoted(properties.timeErrors.front())));
            continue;
        }
        const auto start =
            properties.dtstart
                ? reader.zoned(properties.dtstart, icalproperty_get_dtstart(properties.dtstart))
                : std::nullopt;
        if (!start) {
            warnings.append(QStringLiteral("event skipped uid=%1 reason=\"no valid DTSTART\"")
                                .arg(DebugLogService::quoted(uid)));
            continue;
        }
        const Span span = spanOf(properties, *start, reader);
        // DTSTART is a candidate whether or not a rule yields it too.
        QList<Candidate> candidates{{start->wall, std::nullopt}};
        // An override stands for one occurrence, so its rules and dates are not expanded. It also
        // skips the exclusion tests below: one that keeps its original time would otherwise match
        // its own key and vanish.
        const bool isSeries = !properties.recurrenceId;
        if (isSeries) {
            // An occurrence may begin before the window and still reach into it, so the lower
            // bound goes back by the event's length. The extra day on each side leaves room for
            // clock changes. For an event of two days, the search starts three days before the
            // window; overlaps() later makes the exact cut.
            const qint64 longest = std::max<qint64>(0, span.wallDelta + span.exactDelta);
            const qint64 lowerWall =
                start->zone.toWall(static_cast<qint64>(window_.start.secondsSince1970())) -
                longest - secondsPerDay;
            const qint64 upperWall =
                start->zone.toWall(static_cast<qint64>(window_.end.secondsSince1970())) +
                secondsPerDay;
            for (icalproperty* rule : properties.rrules)
                addRuleOccurrences(rule, *start, lowerWall, upperWall, candidates, reader);
            for (icalproperty* date : properties.rdates)
                addDateOccurrence(date, *start, candidates, reader);
        }
        // Needed by the loop below, which finds repeats only next to each other. The sort is
        // stable, so among equal times the order of adding holds: the start, then rules, then
        // RDATEs. The first one is used, with its own end if it has one.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.wall < b.wall; });
        const Exclusions exclusions = exclusionsOf(properties, *start, reader);
        const Event model = eventTemplate(properties, start->isDate);
        std::optional<qint64> previousWall;
        for (const Candidate& candidate : candidates) {
            if (previousWall == candidate.wall)
                continue;
            previousWall = candidate.wall;
            const qint64 begin = start->zone.toUtc(candidate.wall);
            if (isSeries &&
                (exclusions.excludes(begin, candidate.wall) || overrides.contains({uid, begin})))
                continue;
            // Days are added on the wall clock before the conversion to UTC and exact seconds
            // after it, in line with the two parts of Span.
            const qint64 end = candidate.end.value_or(
                start->zone.toUtc(candidate.wall + span.wallDelta) + span.exactDelta);
            if (!reader.overlaps(begin, end))
                continue;
            Event event = model;
            event.start = Date(static_cast<double>(begin));
            event.end = Date(static_cast<double>(end));
            events.append(std::move(event));
        }
    }
}

} // namespace tavrin
