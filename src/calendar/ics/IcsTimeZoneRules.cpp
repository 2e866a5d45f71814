#include "calendar/ics/IcsTimeZoneRules.h"

#include "calendar/ics/IcsTimeZone.h"

#include <QDate>
#include <QList>

namespace tavrin {

namespace {

// The years libical expands past the later of the year asked for and the current year
// (ICALTIMEZONE_EXTRA_COVERAGE), and one more for an occurrence written in the offset before
// its change.
constexpr int extraYears = 5 + 1;

bool isSubDaily(icalrecurrencetype_frequency frequency) {
    return frequency == ICAL_SECONDLY_RECURRENCE || frequency == ICAL_MINUTELY_RECURRENCE ||
           frequency == ICAL_HOURLY_RECURRENCE;
}

struct Observance {
    icalproperty* startProperty = nullptr;
    icaltimetype start = icaltime_null_time();
    QList<icalrecurrencetype> rules;
    qint64 dates = 0;
};

Observance observanceOf(icalcomponent* component) {
    QList<icalproperty*> all;
    for (icalproperty* property = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY);
         property; property = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY))
        all.append(property);
    Observance observance;
    for (icalproperty* property : all) {
        switch (icalproperty_isa(property)) {
        case ICAL_DTSTART_PROPERTY:
            observance.startProperty = property;
            observance.start = icalproperty_get_dtstart(property);
            observance.start.zone = nullptr;
            break;
        case ICAL_RRULE_PROPERTY:
            observance.rules.append(icalproperty_get_rrule(property));
            break;
        case ICAL_RDATE_PROPERTY:
            ++observance.dates;
            break;
        default:
            break;
        }
    }
    return observance;
}

QList<icalcomponent*> observancesOf(icalcomponent* vtimezone) {
    QList<icalcomponent*> observances;
    for (icalcomponent* child = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT);
         child; child = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(child);
        if (kind == ICAL_XSTANDARD_COMPONENT || kind == ICAL_XDAYLIGHT_COMPONENT)
            observances.append(child);
    }
    return observances;
}

// A number of the day of a time that grows by at least the days passed: libical's calendar
// is not QDate's before 1582.
qint64 dayNumber(const icaltimetype& time) {
    return 366LL * time.year + icaltime_day_of_year(time);
}

// The fewest steps a rule can cost from start to the end of endYear: libical passes over every
// period of the rule (every day of a daily one) whatever its filters keep.
qint64 fewestSteps(const icalrecurrencetype& rule, const icaltimetype& start, int endYear) {
    const qint64 years = std::max(0, endYear - start.year);
    const qint64 interval = std::max<qint64>(1, rule.interval);
    switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
        return years * 365;
    case ICAL_WEEKLY_RECURRENCE:
        return years * 52 / interval;
    case ICAL_MONTHLY_RECURRENCE:
        return years * 12 / interval;
    default:
        return years / interval;
    }
}

// The steps libical takes for one rule up to endYear: one per occurrence, and for a daily
// rule one per day passed over (its filters make libical walk day by day); nothing when that
// is more than limit.
std::optional<qint64> walk(const icalrecurrencetype& rule, const icaltimetype& start, int endYear,
                           qint64 limit) {
    if (fewestSteps(rule, start, endYear) > limit)
        return std::nullopt;
    const icaltimetype first = start;
    icalrecur_iterator* iterator = icalrecur_iterator_new(rule, first);
    if (!iterator)
        return 0;
    const bool daily = rule.freq == ICAL_DAILY_RECURRENCE;
    qint64 walked = 0;
    qint64 previousDay = dayNumber(first);
    while (walked <= limit) {
        const icaltimetype next = icalrecur_iterator_next(iterator);
        // libical stops there alone: a day QDate does not have (February 29 of the year 100)
        // is walked past like any other.
        if (icaltime_is_null_time(next) || next.year > endYear)
            break;
        const qint64 day = dayNumber(next);
        walked += daily ? std::max<qint64>(1, day - previousDay) : 1;
        previousDay = day;
    }
    icalrecur_iterator_free(iterator);
    if (walked > limit)
        return std::nullopt;
    return walked;
}

// Whether libical's jump ahead keeps the occurrences of the rule: a yearly one on fixed months,
// counted by no COUNT and no INTERVAL, still running in firstYear.
bool canStartFrom(const icalrecurrencetype& rule, const icaltimetype& start, int firstYear) {
    return rule.freq == ICAL_YEARLY_RECURRENCE && rule.interval <= 1 && rule.count == 0 &&
           !(rule.rscale && *rule.rscale) && rule.by_month[0] != ICAL_RECURRENCE_ARRAY_MAX &&
           start.year < firstYear &&
           (icaltime_is_null_time(rule.until) || rule.until.year >= firstYear);
}

// Moves the observance's DTSTART to its first occurrence in firstYear or later.
void startFrom(const Observance& observance, int firstYear) {
    if (!observance.startProperty || observance.rules.size() != 1 ||
        !canStartFrom(observance.rules.front(), observance.start, firstYear))
        return;
    icalrecur_iterator* iterator =
        icalrecur_iterator_new(observance.rules.front(), observance.start);
    if (!iterator)
        return;
    icaltimetype from = observance.start;
    from.year = firstYear;
    from.month = 1;
    from.day = 1;
    if (icalrecur_iterator_set_start(iterator, from)) {
        const icaltimetype next = icalrecur_iterator_next(iterator);
        if (!icaltime_is_null_time(next) && next.year >= firstYear && IcsTimeZone::isPossible(next))
            icalproperty_set_dtstart(observance.startProperty, next);
    }
    icalrecur_iterator_free(iterator);
}

// Ends the read's budget for zones (logging that once) and says why.
QString overBudget(IcsExpansionBudget& budget, const QString& tzid) {
    budget.takeZoneSteps(budget.zoneStepsLeft() + 1, tzid);
    return QStringLiteral("the calendar's time zones cost more than %1 steps")
        .arg(limits::stepsPerRead);
}

} // namespace

IcsTimeZoneRules::Zone IcsTimeZoneRules::startingFrom(icaltimezone* zone, int firstYear) {
    icalcomponent* vtimezone = icaltimezone_get_component(zone);
    if (!vtimezone)
        return nullptr;
    icalcomponent* copy = icalcomponent_new_clone(vtimezone);
    for (icalcomponent* component : observancesOf(copy))
        startFrom(observanceOf(component), firstYear);
    Zone moved(icaltimezone_new());
    if (!moved || !icaltimezone_set_component(moved.get(), copy)) {
        icalcomponent_free(copy);
        return nullptr;
    }
    return moved;
}

std::optional<QString> IcsTimeZoneRules::refusal(icaltimezone* zone, int lastYear,
                                                 IcsExpansionBudget& budget) {
    icalcomponent* vtimezone = icaltimezone_get_component(zone);
    if (!vtimezone)
        return std::nullopt;
    const QString tzid = QString::fromUtf8(icaltimezone_get_tzid(zone));
    // libical counts from the year it first ran in, which is no later than this one.
    const int endYear = std::max(lastYear, QDate::currentDate().year()) + extraYears;
    qint64 steps = 0;
    for (icalcomponent* component : observancesOf(vtimezone)) {
        const Observance observance = observanceOf(component);
        if (icaltime_is_null_time(observance.start) || !IcsTimeZone::isPossible(observance.start))
            continue;
        steps += observance.dates;
        for (const icalrecurrencetype& rule : observance.rules) {
            if (isSubDaily(rule.freq))
                return QStringLiteral("an observance repeats more often than daily");
            // A walk never goes past what the read has left, so that zones beyond its budget
            // cost nothing to refuse.
            const qint64 left = budget.zoneStepsLeft() - steps;
            const auto walked =
                walk(rule, observance.start, endYear, std::min<qint64>(limits::stepsPerRule, left));
            if (!walked && left <= limits::stepsPerRule)
                return overBudget(budget, tzid);
            if (!walked)
                return QStringLiteral("more than %1 changes of offset to expand")
                    .arg(limits::stepsPerRule);
            steps += *walked;
        }
    }
    if (!budget.takeZoneSteps(steps, tzid))
        return overBudget(budget, tzid);
    return std::nullopt;
}

} // namespace tavrin
