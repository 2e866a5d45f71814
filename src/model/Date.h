#pragma once

#include <QDateTime>
#include <QString>
#include <compare>

namespace tavrin {

// An absolute instant: seconds since 1970-01-01 00:00:00 UTC, double precision.
// Durations and lead times are plain doubles (seconds).
class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(double secondsSince1970)
        : seconds_(secondsSince1970) {}

    static Date fromQDateTime(const QDateTime& dateTime);
    static Date fromSecondsSinceReferenceDate(double secondsSince2001);

    constexpr double secondsSince1970() const { return seconds_; }
    // Seconds since 2001-01-01 00:00:00 UTC, the reference date of the stored manual lessons.
    constexpr double secondsSinceReferenceDate() const { return seconds_ - referenceDateOffset; }
    QDateTime toQDateTime() const;

    // "2026-03-02T09:00:00.000Z": ISO 8601, UTC, milliseconds.
    QString toIso8601() const;

    constexpr Date operator+(double seconds) const { return Date(seconds_ + seconds); }
    constexpr Date operator-(double seconds) const { return Date(seconds_ - seconds); }
    constexpr double operator-(Date other) const { return seconds_ - other.seconds_; }
    constexpr auto operator<=>(const Date&) const = default;

    static constexpr double referenceDateOffset = 978307200.0;

private:
    double seconds_ = 0.0;
};

} // namespace tavrin
