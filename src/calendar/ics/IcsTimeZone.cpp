/*
 * Converts between instants, wall-clock seconds and calendar fields for a system zone or an
 * embedded one. Both directions between instant and wall clock go through offsetAt(), the one
 * place that tells the two sorts of zone apart. Fields and seconds are converted by counting days
 * from 1970 without regard to any zone.
 */
#include "calendar/ics/IcsTimeZone.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>

namespace tavrin {

namespace {

constexpr qint64 secondsPerDay = 86400;
constexpr qint64 unixEpochJulianDay = 2440588;

// Division in C++ rounds towards zero, which would put times before 1970 on the wrong day: -1
// second must be day -1, not day 0.
qint64 floorDiv(qint64 value, qint64 divisor) {
    return value / divisor - ((value % divisor != 0) && ((value < 0) != (divisor < 0)) ? 1 : 0);
}

} // namespace

IcsTimeZone::IcsTimeZone(QTimeZone zone)
    : zone_(std::move(zone)) {}

// The limit is the last second of lastYear, counted as UTC: midnight of the next January 1 less
// one second.
IcsTimeZone::IcsTimeZone(icaltimezone* embedded, int lastYear)
    : zone_(Embedded{embedded, wallSeconds(icaltime_from_day_of_year(1, lastYear + 1)) - 1}) {}

int IcsTimeZone::offsetAt(qint64 utcSeconds) const {
    if (const auto* zone = std::get_if<QTimeZone>(&zone_))
        return zone->offsetFromUtc(QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone::utc()));
    const Embedded& embedded = std::get<Embedded>(zone_);
    // The cap keeps libical from being asked about a later year.
    icaltimetype utc = wallTime(std::min(utcSeconds, embedded.lastInstant), false);
    int isDaylight = 0;
    return icaltimezone_get_utc_offset_of_utc_time(embedded.zone, &utc, &isDaylight);
}

qint64 IcsTimeZone::toUtc(qint64 wallSeconds) const {
    // Offsets half a day either side bracket any single change of offset.
    const int before = offsetAt(wallSeconds - secondsPerDay / 2);
    const int after = offsetAt(wallSeconds + secondsPerDay / 2);
    const qint64 first = wallSeconds - before;
    const qint64 second = wallSeconds - after;
    // An offset holds if the zone really has it at the instant it leads to. When +1h changes to
    // +2h at 02:00, 02:30 gives 01:30 and 00:30 UTC; neither holds, and the first is returned,
    // which reads 03:30.
    const bool firstHolds = offsetAt(first) == before;
    const bool secondHolds = offsetAt(second) == after;
    if (firstHolds && secondHolds)
        return std::min(first, second);
    if (secondHolds)
        return second;
    return first;
}

bool IcsTimeZone::isPossible(const icaltimetype& time) {
    if (time.year < 1 || time.year > 9999 || !QDate::isValid(time.year, time.month, time.day))
        return false;
    // Second 60 admits a leap second, which wallSeconds() counts as the first second of the next
    // minute.
    return time.is_date || (time.hour >= 0 && time.hour < 24 && time.minute >= 0 &&
                            time.minute < 60 && time.second >= 0 && time.second <= 60);
}

qint64 IcsTimeZone::wallSeconds(const icaltimetype& time) {
    const qint64 day = QDate(time.year, time.month, time.day).toJulianDay() - unixEpochJulianDay;
    const qint64 clock = time.is_date ? 0 : time.hour * 3600 + time.minute * 60 + time.second;
    return day * secondsPerDay + clock;
}

icaltimetype IcsTimeZone::wallTime(qint64 wallSeconds, bool isDate) {
    const qint64 day = floorDiv(wallSeconds, secondsPerDay);
    // Rounding down above keeps this within 0 to 86399 for negative input too: -1 gives 23:59:59
    // on 1969-12-31.
    const qint64 clock = wallSeconds - day * secondsPerDay;
    const QDate date = QDate::fromJulianDay(day + unixEpochJulianDay);
    icaltimetype time = icaltime_null_time();
    time.year = date.year();
    time.month = date.month();
    time.day = date.day();
    time.is_date = isDate ? 1 : 0;
    if (!isDate) {
        time.hour = static_cast<int>(clock / 3600);
        time.minute = static_cast<int>(clock / 60 % 60);
        time.second = static_cast<int>(clock % 60);
    }
    return time;
}

} // namespace tavrin
