/*
 * Turns a TZID into a time zone by trying sources in a fixed order. resolve answers from its cache
 * and calls lookUp for a TZID it has not met; failed lookups are cached as well, so an unknown
 * name is searched once.
 */
#include "platform/calendar/linux/IcsTimeZoneResolver.h"

namespace tavrin {

namespace {

QString withoutLibraryPrefix(const QString& tzid) {
    // The longer prefix must come first; otherwise "Tzfile/" would stay in front of the zone name.
    static const QStringList prefixes{QStringLiteral("/freeassociation.sourceforge.net/Tzfile/"),
                                      QStringLiteral("/freeassociation.sourceforge.net/")};
    for (const QString& prefix : prefixes) {
        if (tzid.startsWith(prefix))
            return tzid.mid(prefix.size());
    }
    return tzid;
}

std::optional<QTimeZone> systemZone(const QByteArray& ianaId) {
    if (ianaId.isEmpty())
        return std::nullopt;
    QTimeZone zone(ianaId);
    if (zone.isValid())
        return zone;
    return std::nullopt;
}

} // namespace

// The component is not owned and is read on later lookups, so it must outlive the resolver.
IcsTimeZoneResolver::IcsTimeZoneResolver(icalcomponent* vcalendar)
    : vcalendar_(vcalendar) {}

std::optional<IcsTimeZone> IcsTimeZoneResolver::resolve(const QString& tzid) {
    auto known = resolved_.constFind(tzid);
    if (known == resolved_.constEnd())
        known = resolved_.insert(tzid, lookUp(tzid));
    return *known;
}

std::optional<IcsTimeZone> IcsTimeZoneResolver::lookUp(const QString& tzid) const {
    const QString name = withoutLibraryPrefix(tzid.trimmed());
    if (auto zone = systemZone(name.toUtf8()))
        return IcsTimeZone(*zone);
    if (auto zone = systemZone(QTimeZone::windowsIdToDefaultIanaId(name.toUtf8())))
        return IcsTimeZone(*zone);
    // The TZID is passed as the calendar spells it, neither trimmed nor stripped, since the
    // embedded VTIMEZONE is found by that spelling.
    if (icaltimezone* embedded = icalcomponent_get_timezone(vcalendar_, tzid.toUtf8().constData()))
        return IcsTimeZone(embedded);
    return std::nullopt;
}

} // namespace tavrin
