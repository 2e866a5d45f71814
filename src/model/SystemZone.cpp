/*
 * Chooses the zone in which the day is read and puts UTC, with a warning, in place of a zone that
 * does not resolve, so zone() is valid whichever factory built the object.
 */
#include "model/SystemZone.h"

namespace tavrin {

SystemZone::SystemZone(QTimeZone zone, QString warning)
    : zone_(std::move(zone))
    , warning_(std::move(warning)) {}

SystemZone SystemZone::utcInPlaceOf(const QString& name) {
    return {QTimeZone::utc(),
            QStringLiteral("the time zone \"%1\" is not known to this system; times are in UTC")
                .arg(name)};
}

SystemZone SystemZone::current() {
    QTimeZone system = QTimeZone::systemTimeZone();
    if (system.isValid())
        return {std::move(system), {}};
    // The invalid zone itself gives no name to quote, so the warning takes the text of TZ, or the
    // system's zone id when TZ is unset or empty.
    const QString name = qEnvironmentVariable("TZ");
    return utcInPlaceOf(name.isEmpty() ? QString::fromUtf8(QTimeZone::systemTimeZoneId()) : name);
}

SystemZone SystemZone::named(const QByteArray& name) {
    QTimeZone zone(name);
    if (zone.isValid())
        return {std::move(zone), {}};
    return utcInPlaceOf(QString::fromUtf8(name));
}

} // namespace tavrin
