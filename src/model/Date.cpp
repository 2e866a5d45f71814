/*
 * Converts between seconds held as a double and Qt's whole milliseconds.
 */
#include "model/Date.h"

#include <QTimeZone>
#include <cmath>

namespace tavrin {

Date Date::fromQDateTime(const QDateTime& dateTime) {
    return Date(static_cast<double>(dateTime.toMSecsSinceEpoch()) / 1000.0);
}

Date Date::fromSecondsSinceReferenceDate(double secondsSince2001) {
    return Date(secondsSince2001 + referenceDateOffset);
}

QDateTime Date::toQDateTime() const {
    // Rounds because products can fall just short: 1.005 * 1000 gives 1004.9999999999999, which
    // truncation would turn into 1004.
    return QDateTime::fromMSecsSinceEpoch(std::llround(seconds_ * 1000.0), QTimeZone::utc());
}

QString Date::toIso8601() const {
    return toQDateTime().toUTC().toString(Qt::ISODateWithMs);
}

} // namespace tavrin
