#include "calendar/ics/IcsEventExpander.h"

#include "calendar/ics/IcsMeetingLinks.h"
#include "diagnostics/DebugLogService.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace tavrin {

namespace {

using Event = CalendarEventStore::Event;

constexpr qint64 secondsPerDay = 86400;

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
    icalproperty* status = nullptr;
    icalproperty* sequence = nullptr;
    QList<icalproperty*> rrules;
    QList<icalproperty*> rdates;
    QList<icalproperty*> exdates;
    // Where the calendar names the event's meeting (IcsMeetingLinks).
    QList<icalproperty*> meetings;
    QStringList timeErrors;
    // Values libical could not read as a recurrence rule: the event keeps its first
    // occurrence.
    QStringList ruleErrors;
};

bool isTimeError(const QString& message) {
    static const QStringList names{QStringLiteral(" DTSTART "),      QStringLiteral(" DTEND "),
                                   QStringLiteral(" DURATION "),     QStringLiteral(" RRULE "),
                                   QStringLiteral(" RDATE "),        QStringLiteral(" EXDATE "),
                                   QStringLiteral(" RECURRENCE-ID ")};
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& name) { return message.contains(name); });
}

// The rule of a value that repeats the property's name ("RRULE:RRULE:FREQ=..."), as some
// programs write it and libical refuses: the value after the repeated name, without its parts
// that are no NAME=VALUE pair; null for a message about any other value.
icalproperty* ruleWithRepeatedName(const QString& message) {
    static const QString repeated = QStringLiteral("Removing entire property: RRULE:");
    const qsizetype at = message.indexOf(repeated, 0, Qt::CaseInsensitive);
    if (at < 0)
        return nullptr;
    QStringList parts =
        message.mid(at + repeated.size()).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    parts.removeIf([](const QString& part) { return !part.contains(QLatin1Char('=')); });
    const icalrecurrencetype rule =
        icalrecurrencetype_from_string(parts.join(QLatin1Char(';')).toUtf8().constData());
    return rule.freq == ICAL_NO_RECURRENCE ? nullptr : icalproperty_new_rrule(rule);
}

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
        case ICAL_STATUS_PROPERTY:
            found.status = property;
            break;
        case ICAL_SEQUENCE_PROPERTY:
            found.sequence = property;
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
        case ICAL_XLICERROR_PROPERTY:
            if (const QString message = text(icalproperty_get_xlicerror(property));
                !message.contains(QStringLiteral(" RRULE "))) {
                if (isTimeError(message))
                    found.timeErrors.append(message);
            } else if (icalproperty* rule = ruleWithRepeatedName(message)) {
                icalcomponent_add_property(component, rule);
                found.rrules.append(rule);
            } else {
                found.ruleErrors.append(message);
            }
            break;
        default:
            if (IcsMeetingLinks::isMeetingProperty(property))
                found.meetings.append(property);
            break;
        }
    }
    return found;
}

// A time of the calendar with the zone its wall-clock value is read in.
struct ZonedTime {
    qint64 wall = 0;
    IcsTimeZone zone;
    bool isDate = false;
    // Neither UTC nor with a TZID: read in the calendar's zone for floating times.
    bool isFloating = false;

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
    std::optional<qint64> end;
};

// The instants a date of the years 1 to 9999 can name.
constexpr qint64 earliestInstant = -62135596800;
constexpr qint64 latestInstant = 253402300799;

bool isRepresentable(qint64 instant) {
    return instant >= earliestInstant && instant <= latestInstant;
}

class Reader {
public:
    Reader(const IcsWindow& window, IcsTimeZoneResolver& resolver, QStringList& warnings,
           IcsExpansionBudget& budget)
        : window_(window)
        , resolver_(resolver)
        , floatingZone_(window.localZone)
        , warnings_(warnings)
        , budget_(budget) {}

    // Floating times are read in the viewer's zone unless the calendar names its own.
    void setFloatingZone(IcsTimeZone zone) { floatingZone_ = std::move(zone); }

    std::optional<ZonedTime> zoned(icalproperty* property, const icaltimetype& time) {
        if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time) ||
            !IcsTimeZone::isPossible(time))
            return std::nullopt;
        const qint64 wall = IcsTimeZone::wallSeconds(time);
        if (time.is_date)
            return ZonedTime{wall, local(), true};
        if (icaltime_is_utc(time))
            return ZonedTime{wall, IcsTimeZone(QTimeZone::utc())};
        const QString tzid = tzidOf(property);
        if (tzid.isEmpty())
            return ZonedTime{wall, floatingZone_, false, true};
        return ZonedTime{wall, zoneOf(tzid)};
    }

    // The zone a TZID names; the local zone, logged once, when it names none.
    IcsTimeZone zoneOf(const QString& tzid) {
        if (auto zone = resolver_.resolve(tzid))
            return *zone;
        if (!unknownZones_.contains(tzid)) {
            unknownZones_.insert(tzid);
            warnings_.append(QStringLiteral("unknown time zone tzid=%1 read in the local zone")
                                 .arg(DebugLogService::quoted(tzid)));
        }
        return local();
    }

    IcsTimeZone local() const { return IcsTimeZone(window_.localZone); }

    qint64 windowStart() const { return static_cast<qint64>(window_.start.secondsSince1970()); }
    qint64 windowEnd() const { return static_cast<qint64>(window_.end.secondsSince1970()); }

    bool overlaps(qint64 start, qint64 end) const {
        return start < windowEnd() &&
               (std::max(start, end) > windowStart() || start >= windowStart());
    }

    void warn(const QString& message) { warnings_.append(message); }

    IcsExpansionBudget& budget() { return budget_; }

private:
    const IcsWindow& window_;
    IcsTimeZoneResolver& resolver_;
    IcsTimeZone floatingZone_;
    QStringList& warnings_;
    IcsExpansionBudget& budget_;
    QSet<QString> unknownZones_;
};

// The end of an event. A DTEND without a zone on a zoned start is read in the start's zone, as
// calendar programs that write one TZID per event mean it.
std::optional<ZonedTime> endOf(const Properties& properties, const ZonedTime& start,
                               Reader& reader) {
    auto end = reader.zoned(properties.dtend, icalproperty_get_dtend(properties.dtend));
    if (end && end->isFloating && !start.isFloating && !start.isDate)
        end->zone = start.zone;
    return end;
}

std::optional<Span> spanOf(const Properties& properties, const ZonedTime& start, Reader& reader) {
    if (properties.dtend) {
        const auto end = endOf(properties, start, reader);
        if (!end)
            return std::nullopt;
        // Dates span whole (nominal) days, at least one (some programs end a one-day event on
        // its own date); times keep the first occurrence's exact length.
        if (end->isDate && start.isDate)
            return Span{std::max(end->wall - start.wall, secondsPerDay), 0};
        return Span{0, end->instant() - start.instant()};
    }
    if (properties.duration) {
        const icaldurationtype duration = icalproperty_get_duration(properties.duration);
        const qint64 sign = duration.is_neg ? -1 : 1;
        const qint64 days = static_cast<qint64>(duration.weeks) * 7 + duration.days;
        const qint64 clock = static_cast<qint64>(duration.hours) * 3600 +
                             static_cast<qint64>(duration.minutes) * 60 + duration.seconds;
        return Span{sign * days * secondsPerDay, sign * clock};
    }
    return Span{start.isDate ? secondsPerDay : 0, 0};
}

bool isPossible(const icaltimetype& time) {
    return icaltime_is_null_time(time) || IcsTimeZone::isPossible(time);
}

// The first property whose date cannot exist (February 30, month 13, year 0), if any.
QString impossibleValue(const Properties& properties) {
    const auto dated = [](icalproperty* property, icaltimetype (*getter)(const icalproperty*)) {
        return property && !isPossible(getter(property));
    };
    if (dated(properties.dtstart, icalproperty_get_dtstart))
        return QStringLiteral("DTSTART");
    if (dated(properties.dtend, icalproperty_get_dtend))
        return QStringLiteral("DTEND");
    if (dated(properties.recurrenceId, icalproperty_get_recurrenceid))
        return QStringLiteral("RECURRENCE-ID");
    for (icalproperty* rule : properties.rrules) {
        if (!isPossible(icalproperty_get_rrule(rule).until))
            return QStringLiteral("RRULE");
    }
    for (icalproperty* date : properties.rdates) {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(date);
        if (!isPossible(value.time) || !isPossible(value.period.start) ||
            !isPossible(value.period.end))
            return QStringLiteral("RDATE");
    }
    for (icalproperty* date : properties.exdates) {
        if (!isPossible(icalproperty_get_exdate(date)))
            return QStringLiteral("EXDATE");
    }
    return {};
}

// UNTIL compared in the start's wall clock, as the iterator walks wall-clock times.
icaltimetype untilInWallClock(icaltimetype until, const ZonedTime& start) {
    if (icaltime_is_null_time(until))
        return until;
    qint64 wall = IcsTimeZone::wallSeconds(until);
    if (icaltime_is_utc(until))
        wall = start.zone.toWall(wall);
    else if (until.is_date && !start.isDate)
        wall += secondsPerDay - 1;
    return IcsTimeZone::wallTime(wall, start.isDate);
}

bool isEmpty(const short* values) {
    return values[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

// The length of one period of a rule counted in seconds (HOURLY, MINUTELY, SECONDLY).
std::optional<qint64> subDailyPeriod(icalrecurrencetype_frequency frequency) {
    switch (frequency) {
    case ICAL_HOURLY_RECURRENCE:
        return 3600;
    case ICAL_MINUTELY_RECURRENCE:
        return 60;
    case ICAL_SECONDLY_RECURRENCE:
        return 1;
    default:
        return std::nullopt;
    }
}

// The wall-clock distance between occurrences of a rule whose occurrences are evenly spaced
// (DAILY, HOURLY, MINUTELY, SECONDLY without BY parts, WEEKLY on the start's weekday only),
// nothing for other rules.
std::optional<qint64> evenStep(const icalrecurrencetype& rule, const icaltimetype& start) {
    if ((rule.rscale && *rule.rscale) || !isEmpty(rule.by_second) || !isEmpty(rule.by_minute) ||
        !isEmpty(rule.by_hour) || !isEmpty(rule.by_month_day) || !isEmpty(rule.by_year_day) ||
        !isEmpty(rule.by_week_no) || !isEmpty(rule.by_month) || !isEmpty(rule.by_set_pos))
        return std::nullopt;
    const qint64 interval = std::max<qint64>(1, rule.interval);
    if (const auto period = subDailyPeriod(rule.freq); period && isEmpty(rule.by_day))
        return interval * *period;
    if (rule.freq == ICAL_DAILY_RECURRENCE && isEmpty(rule.by_day))
        return interval * secondsPerDay;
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
    qint64 last = start.wall + (rule.count - 1) * *step;
    if (!icaltime_is_null_time(rule.until))
        last = std::min(last, IcsTimeZone::wallSeconds(rule.until));
    rule.count = 0;
    rule.until = IcsTimeZone::wallTime(last, start.isDate);
}

// libical 3.0 reads some yearly rules short: with BYMONTHDAY but no BYMONTH it keeps to the
// start's month (FREQ=YEARLY;BYMONTHDAY=13;BYDAY=FR gives only the Fridays of that month,
// where every month counts), and with BYWEEKNO but no BYDAY it gives days outside the weeks.
// The rule is completed with the months, and with every day of the week: BYWEEKNO expands the
// year into the days of its weeks.
void completeYearlyRule(icalrecurrencetype& rule) {
    if (rule.freq != ICAL_YEARLY_RECURRENCE)
        return;
    if (isEmpty(rule.by_month) && !isEmpty(rule.by_month_day) && isEmpty(rule.by_week_no) &&
        isEmpty(rule.by_year_day)) {
        for (short month = 1; month <= 12; ++month)
            rule.by_month[month - 1] = month;
        rule.by_month[12] = ICAL_RECURRENCE_ARRAY_MAX;
    }
    if (!isEmpty(rule.by_week_no) && isEmpty(rule.by_day)) {
        for (short weekday = ICAL_SUNDAY_WEEKDAY; weekday <= ICAL_SATURDAY_WEEKDAY; ++weekday)
            rule.by_day[weekday - 1] = weekday;
        rule.by_day[7] = ICAL_RECURRENCE_ARRAY_MAX;
    }
}

// How far past the window occurrences are still walked. libical gives the days of a BYWEEKNO
// week that lies across New Year out of order, up to a year early, so such a rule is walked a
// year and a week further; any other rule stops at its first occurrence past the window.
qint64 walkedPast(const icalrecurrencetype& rule) {
    return isEmpty(rule.by_week_no) ? 0 : 373 * secondsPerDay;
}

// Where the iteration of a rule starts for a window whose occurrences begin at lowerWall.
// libical's jump ahead (icalrecur_iterator_set_start) loses the phase of a rule of every N
// hours, minutes or seconds, so such a rule is instead restarted on the last whole number of
// N-periods after its start when its occurrences are evenly spaced, and walked from its start
// otherwise.
struct IterationStart {
    icaltimetype first;
    std::optional<icaltimetype> jump;
};

IterationStart iterationStart(const icalrecurrencetype& rule, const ZonedTime& start,
                              qint64 lowerWall) {
    const icaltimetype first = IcsTimeZone::wallTime(start.wall, start.isDate);
    if (rule.count != 0 || lowerWall <= start.wall)
        return {first, std::nullopt};
    const auto period = subDailyPeriod(rule.freq);
    if (!period || rule.interval <= 1)
        return {first, IcsTimeZone::wallTime(lowerWall, start.isDate)};
    const auto step = evenStep(rule, first);
    if (!step)
        return {first, std::nullopt};
    const qint64 anchor = start.wall + (lowerWall - start.wall) / *step * *step;
    return {IcsTimeZone::wallTime(anchor, start.isDate), std::nullopt};
}

// The seconds libical advances per internal step of a rule of this frequency.
qint64 stepUnit(icalrecurrencetype_frequency frequency) {
    switch (frequency) {
    case ICAL_SECONDLY_RECURRENCE:
        return 1;
    case ICAL_MINUTELY_RECURRENCE:
        return 60;
    case ICAL_HOURLY_RECURRENCE:
        return 3600;
    default:
        return secondsPerDay;
    }
}

// The longest libical may walk, in its steps, between two occurrences of a rule: a filter on
// months or days of the year leaves gaps of up to a year, one on weekdays up to a month (with
// a position), on hours a day, on minutes an hour.
qint64 worstGapInSteps(const icalrecurrencetype& rule) {
    qint64 gap = std::max<qint64>(1, rule.interval) * stepUnit(rule.freq);
    if (!isEmpty(rule.by_month) || !isEmpty(rule.by_year_day) || !isEmpty(rule.by_week_no) ||
        !isEmpty(rule.by_month_day))
        gap = std::max<qint64>(gap, 366 * secondsPerDay);
    else if (!isEmpty(rule.by_day))
        gap = std::max<qint64>(gap, 31 * secondsPerDay);
    else if (!isEmpty(rule.by_hour))
        gap = std::max<qint64>(gap, secondsPerDay);
    else if (!isEmpty(rule.by_minute))
        gap = std::max<qint64>(gap, 3600);
    return gap / stepUnit(rule.freq);
}

void addRuleOccurrences(icalproperty* property, const ZonedTime& start, qint64 lowerWall,
                        qint64 upperWall, QList<Candidate>& candidates, Reader& reader,
                        const QString& uid) {
    if (reader.budget().isExhausted())
        return;
    icalrecurrencetype rule = icalproperty_get_rrule(property);
    rule.until = untilInWallClock(rule.until, start);
    completeYearlyRule(rule);
    countAsUntil(rule, start);
    // A sub-daily rule whose filters make libical walk second by second between occurrences
    // costs more than any calendar may; one call could take minutes.
    if (worstGapInSteps(rule) > limits::stepsPerRule) {
        reader.budget().warnOnce(
            QStringLiteral("costly"),
            QStringLiteral("recurrence rule ignored rule=%1 reason=\"too costly to expand\"")
                .arg(DebugLogService::quoted(text(icalproperty_get_value_as_string(property)))));
        return;
    }
    const IterationStart from = iterationStart(rule, start, lowerWall);
    const qint64 walkedTo = upperWall + walkedPast(rule);
    icalrecur_iterator* iterator = icalrecur_iterator_new(rule, from.first);
    if (!iterator) {
        reader.warn(
            QStringLiteral("recurrence rule ignored rule=%1")
                .arg(DebugLogService::quoted(text(icalproperty_get_value_as_string(property)))));
        return;
    }
    if (from.jump)
        icalrecur_iterator_set_start(iterator, *from.jump);
    bool finished = false;
    // Charged by what libical walks: for a sub-daily rule, one step per second, minute or hour
    // passed over.
    const qint64 unit = stepUnit(rule.freq);
    qint64 walked = 0;
    qint64 previous = IcsTimeZone::wallSeconds(from.jump.value_or(from.first));
    while (!finished && walked < limits::stepsPerRule) {
        const icaltimetype next = icalrecur_iterator_next(iterator);
        // The iterator ends with a null time, or past the years a date holds with garbage.
        const bool ended = icaltime_is_null_time(next) || !IcsTimeZone::isPossible(next);
        const qint64 wall = ended ? 0 : IcsTimeZone::wallSeconds(next);
        finished = ended || wall > walkedTo;
        // libical walks sub-daily rules unit by unit; longer ones cost about a call each.
        const qint64 cost =
            unit < secondsPerDay ? std::max<qint64>(1, (wall - previous) / unit) : 1;
        previous = wall;
        walked += cost;
        if (!reader.budget().takeSteps(cost, uid))
            break;
        if (!finished && wall >= lowerWall && wall <= upperWall)
            candidates.append({wall, std::nullopt});
    }
    icalrecur_iterator_free(iterator);
    if (!finished && walked >= limits::stepsPerRule)
        reader.budget().warnOnce(
            QStringLiteral("rule"),
            QStringLiteral("recurrence not expanded to the day rule=%1 reason=\"more than "
                           "%2 occurrences before it\"")
                .arg(DebugLogService::quoted(text(icalproperty_get_value_as_string(property))))
                .arg(limits::stepsPerRule));
}

void addDateOccurrence(icalproperty* property, const ZonedTime& start, QList<Candidate>& candidates,
                       Reader& reader) {
    const icaldatetimeperiodtype value = icalproperty_get_rdate(property);
    if (!icaltime_is_null_time(value.time)) {
        if (auto time = reader.zoned(property, value.time))
            candidates.append({start.zone.toWall(time->instant()), std::nullopt});
        return;
    }
    const auto periodStart = reader.zoned(property, value.period.start);
    if (!periodStart)
        return;
    const qint64 startInstant = periodStart->instant();
    qint64 endInstant = startInstant + icaldurationtype_as_int(value.period.duration);
    if (auto periodEnd = reader.zoned(property, value.period.end))
        endInstant = periodEnd->instant();
    candidates.append({start.zone.toWall(startInstant), endInstant});
}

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
        if (time->isDate && !start.isDate)
            exclusions.days.insert(dayOf(time->wall));
        else
            exclusions.instants.insert(time->instant());
    }
    return exclusions;
}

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
    event.meetingLinks = IcsMeetingLinks::of(properties.meetings);
    return event;
}

QString uidOf(const Properties& properties) {
    return properties.uid ? text(icalproperty_get_uid(properties.uid)) : QString();
}

bool isCancelled(const Properties& properties) {
    return properties.status && icalproperty_get_status(properties.status) == ICAL_STATUS_CANCELLED;
}

bool changesThisAndFuture(const Properties& properties) {
    icalparameter* range =
        icalproperty_get_first_parameter(properties.recurrenceId, ICAL_RANGE_PARAMETER);
    return range && icalparameter_get_range(range) == ICAL_RANGE_THISANDFUTURE;
}

// A component read far enough to expand: its properties, start and length.
struct Component {
    Properties properties;
    QString uid;
    ZonedTime start;
    Span span;
    // The instant of its RECURRENCE-ID: it replaces that occurrence of its series.
    std::optional<qint64> replaces;
};

// An override with RANGE=THISANDFUTURE: the occurrences after it move by shift and take its
// title, notes and length.
struct FutureChange {
    qint64 from = 0;
    qint64 shift = 0;
    const Component* component = nullptr;
};

// Of several versions of one component (same UID and RECURRENCE-ID) only those of the highest
// SEQUENCE count. Versions of equal SEQUENCE are all kept: nothing tells which one is right.
QList<Component> latestVersions(const QList<Component>& components) {
    // A series is told from its overrides by an instant no RECURRENCE-ID can name.
    using Version = std::pair<QString, qint64>;
    const auto versionOf = [](const Component& component) {
        return Version{component.uid,
                       component.replaces.value_or(std::numeric_limits<qint64>::min())};
    };
    const auto sequenceOf = [](const Component& component) {
        return component.properties.sequence
                   ? icalproperty_get_sequence(component.properties.sequence)
                   : 0;
    };
    QHash<Version, int> highest;
    for (const Component& component : components) {
        const Version version = versionOf(component);
        highest.insert(version, std::max(highest.value(version, std::numeric_limits<int>::min()),
                                         sequenceOf(component)));
    }
    QList<Component> kept;
    for (const Component& component : components) {
        if (component.uid.isEmpty() || sequenceOf(component) == highest.value(versionOf(component)))
            kept.append(component);
    }
    return kept;
}

// The calendar-wide zone of floating times some programs name in X-WR-TIMEZONE.
QString calendarZoneName(icalcomponent* vcalendar) {
    for (icalproperty* property = icalcomponent_get_first_property(vcalendar, ICAL_X_PROPERTY);
         property; property = icalcomponent_get_next_property(vcalendar, ICAL_X_PROPERTY)) {
        if (qstricmp(icalproperty_get_x_name(property), "X-WR-TIMEZONE") == 0)
            return text(icalproperty_get_value_as_string(property)).trimmed();
    }
    return {};
}

// The components of the calendar that can be expanded; the others are logged and left out.
QList<Component> readComponents(icalcomponent* vcalendar, Reader& reader, QStringList& warnings) {
    QList<icalcomponent*> vevents;
    for (icalcomponent* component =
             icalcomponent_get_first_component(vcalendar, ICAL_VEVENT_COMPONENT);
         component; component = icalcomponent_get_next_component(vcalendar, ICAL_VEVENT_COMPONENT))
        vevents.append(component);
    QList<Component> components;
    for (icalcomponent* vevent : vevents) {
        const Properties properties = gather(vevent);
        const QString uid = uidOf(properties);
        const auto skip = [&](const QString& reason) {
            warnings.append(
                QStringLiteral("event skipped uid=%1 reason=%2")
                    .arg(DebugLogService::quoted(uid), DebugLogService::quoted(reason)));
        };
        if (!properties.timeErrors.isEmpty()) {
            skip(properties.timeErrors.front());
            continue;
        }
        for (const QString& error : properties.ruleErrors)
            warnings.append(QStringLiteral("recurrence rule ignored uid=%1 reason=%2")
                                .arg(DebugLogService::quoted(uid), DebugLogService::quoted(error)));
        if (const QString impossible = impossibleValue(properties); !impossible.isEmpty()) {
            skip(QStringLiteral("impossible date in %1").arg(impossible));
            continue;
        }
        const auto start =
            properties.dtstart
                ? reader.zoned(properties.dtstart, icalproperty_get_dtstart(properties.dtstart))
                : std::nullopt;
        if (!start) {
            skip(QStringLiteral("no valid DTSTART"));
            continue;
        }
        const auto span = spanOf(properties, *start, reader);
        const qint64 end = span ? start->instant() + span->wallDelta + span->exactDelta : 0;
        if (!span || !isRepresentable(start->instant()) || !isRepresentable(end)) {
            skip(QStringLiteral("end out of range"));
            continue;
        }
        std::optional<qint64> replaces;
        if (properties.recurrenceId) {
            const auto id = reader.zoned(properties.recurrenceId,
                                         icalproperty_get_recurrenceid(properties.recurrenceId));
            if (!id) {
                skip(QStringLiteral("no valid RECURRENCE-ID"));
                continue;
            }
            replaces = id->instant();
        }
        Component component{properties, uid, *start, *span, replaces};
        components.append(std::move(component));
    }
    return latestVersions(components);
}

using OverrideKey = std::pair<QString, qint64>;

// The change of the latest THISANDFUTURE override before an occurrence, if any.
const FutureChange* changeBefore(const QList<FutureChange>& changes, qint64 occurrence) {
    const FutureChange* found = nullptr;
    for (const FutureChange& change : changes) {
        if (change.from < occurrence)
            found = &change;
    }
    return found;
}

// The occurrences of one component that overlap the window: a series with its rules, dates,
// exclusions, overrides and changes of all future occurrences; an override on its own.
void expandComponent(const Component& component, bool isSeries, const QList<FutureChange>& changes,
                     const QSet<OverrideKey>& overrides, Reader& reader, QList<Event>& events) {
    const ZonedTime& start = component.start;
    const Span& span = component.span;
    QList<Candidate> candidates{{start.wall, std::nullopt}};
    if (isSeries) {
        qint64 reach = std::max<qint64>(0, span.wallDelta + span.exactDelta);
        for (const FutureChange& change : changes)
            reach = std::max(reach, std::abs(change.shift) + change.component->span.wallDelta +
                                        change.component->span.exactDelta);
        const qint64 lowerWall = start.zone.toWall(reader.windowStart()) - reach - secondsPerDay;
        const qint64 upperWall = start.zone.toWall(reader.windowEnd()) + reach + secondsPerDay;
        for (icalproperty* rule : component.properties.rrules)
            addRuleOccurrences(rule, start, lowerWall, upperWall, candidates, reader,
                               component.uid);
        for (icalproperty* date : component.properties.rdates)
            addDateOccurrence(date, start, candidates, reader);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.wall < b.wall; });
    const Exclusions exclusions = exclusionsOf(component.properties, start, reader);
    const Event model = eventTemplate(component.properties, start.isDate);
    // The set of start instants: a wall time in a spring-forward gap moves forward onto the
    // instant of a later one, as RDATEs may repeat those of the rule; each counts once.
    QSet<qint64> begins;
    qsizetype kept = 0;
    for (const Candidate& candidate : candidates) {
        qint64 begin = start.zone.toUtc(candidate.wall);
        if (begins.contains(begin))
            continue;
        begins.insert(begin);
        if (isSeries && (exclusions.excludes(begin, candidate.wall) ||
                         overrides.contains({component.uid, begin})))
            continue;
        qint64 end = candidate.end.value_or(start.zone.toUtc(candidate.wall + span.wallDelta) +
                                            span.exactDelta);
        const Component* shape = &component;
        if (const FutureChange* change = changeBefore(changes, begin)) {
            shape = change->component;
            if (isCancelled(shape->properties))
                continue;
            const ZonedTime& changed = shape->start;
            begin += change->shift;
            end = changed.zone.toUtc(changed.zone.toWall(begin) + shape->span.wallDelta) +
                  shape->span.exactDelta;
        }
        if (!isRepresentable(begin) || !isRepresentable(end))
            break;
        if (!reader.overlaps(begin, end))
            continue;
        if (!reader.budget().mayKeepOccurrence(kept++, component.uid))
            break;
        Event event =
            shape == &component ? model : eventTemplate(shape->properties, shape->start.isDate);
        event.start = Date(static_cast<double>(begin));
        event.end = Date(static_cast<double>(end));
        events.append(std::move(event));
    }
}

// Whether an override is a series of its own: it changes this and all future occurrences of
// a series the calendar does not hold, with rules or dates of its own (Lotus Notes writes its
// series so). An override that merely repeats its series' rule stays one event.
bool standsAlone(const Component& component, const QSet<QString>& seriesUids) {
    return component.replaces && !seriesUids.contains(component.uid) &&
           changesThisAndFuture(component.properties) &&
           (!component.properties.rrules.isEmpty() || !component.properties.rdates.isEmpty());
}

} // namespace

IcsEventExpander::IcsEventExpander(icalcomponent* vcalendar, IcsWindow window,
                                   IcsExpansionBudget& budget)
    : vcalendar_(vcalendar)
    , window_(std::move(window))
    , resolver_(vcalendar, window_, budget)
    , budget_(budget) {}

void IcsEventExpander::expand(QList<Event>& events, QStringList& warnings) {
    Reader reader(window_, resolver_, warnings, budget_);
    if (const QString zoneName = calendarZoneName(vcalendar_); !zoneName.isEmpty())
        reader.setFloatingZone(reader.zoneOf(zoneName));
    const QList<Component> components = readComponents(vcalendar_, reader, warnings);
    QSet<QString> seriesUids;
    for (const Component& component : components) {
        if (!component.replaces)
            seriesUids.insert(component.uid);
    }
    QSet<std::pair<QString, qint64>> overrides;
    QHash<QString, QList<FutureChange>> futureChanges;
    for (const Component& component : components) {
        if (!component.replaces || component.uid.isEmpty() || standsAlone(component, seriesUids))
            continue;
        overrides.insert({component.uid, *component.replaces});
        if (changesThisAndFuture(component.properties))
            futureChanges[component.uid].append(
                {*component.replaces, component.start.instant() - *component.replaces, &component});
    }
    for (auto& changes : futureChanges)
        std::sort(changes.begin(), changes.end(),
                  [](const FutureChange& a, const FutureChange& b) { return a.from < b.from; });
    for (const Component& component : components) {
        if (isCancelled(component.properties))
            continue;
        const bool isSeries = !component.replaces || standsAlone(component, seriesUids);
        const QList<FutureChange> changes =
            isSeries ? futureChanges.value(component.uid) : QList<FutureChange>{};
        expandComponent(component, isSeries, changes, overrides, reader, events);
    }
}

} // namespace tavrin
