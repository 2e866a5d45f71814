#include "calendar/ics/IcsTimeZoneResolver.h"

#include "calendar/ics/IcsTimeZoneRules.h"
#include "diagnostics/DebugLogService.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tavrin {

namespace {

// The names a TZID may carry a system zone id under: itself and, for one with a vendor prefix
// ("/freeassociation.sourceforge.net/Tzfile/Europe/Berlin", "/mozilla.org/20070129_1/
// America/New_York"), each ending after a slash, longest first.
QStringList zoneIdCandidates(const QString& tzid) {
    QStringList candidates{tzid};
    if (!tzid.startsWith(QLatin1Char('/')))
        return candidates;
    for (qsizetype slash = tzid.indexOf(QLatin1Char('/')); slash >= 0;
         slash = tzid.indexOf(QLatin1Char('/'), slash + 1)) {
        if (slash + 1 < tzid.size())
            candidates.append(tzid.mid(slash + 1));
    }
    return candidates;
}

// Whether the system's time zone database has a zone of that id: Qt's list of ids, or a zone
// file such as a link of the database's backward names (US/Eastern). Qt's own validity check
// is not enough: it takes any alphabetic name ("Eastern") for a zone with offset 0.
bool isSystemZoneId(const QByteArray& ianaId) {
    if (ianaId.isEmpty() || ianaId.startsWith('/') || ianaId.contains(".."))
        return false;
    if (QTimeZone::isTimeZoneIdAvailable(ianaId))
        return true;
    QFile file(QStringLiteral("/usr/share/zoneinfo/") + QString::fromUtf8(ianaId));
    return QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly) && file.read(4) == "TZif";
}

std::optional<QTimeZone> systemZone(const QByteArray& ianaId) {
    if (!isSystemZoneId(ianaId))
        return std::nullopt;
    QTimeZone zone(ianaId);
    if (zone.isValid())
        return zone;
    return std::nullopt;
}

// The fixed offset an Outlook display name starts with, "(UTC-05:00) Eastern Time (US and
// Canada)": closer than the local zone when nothing else names the zone (it lacks daylight
// saving time).
std::optional<QTimeZone> displayNameOffset(const QString& name) {
    // Files of a folder are parsed side by side: each thread keeps its own.
    static thread_local const QRegularExpression pattern(
        QStringLiteral("^\\((?:UTC|GMT)([+-])(\\d{2}):(\\d{2})\\)"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const int sign = match.captured(1) == QLatin1String("-") ? -1 : 1;
    const int seconds = match.captured(2).toInt() * 3600 + match.captured(3).toInt() * 60;
    if (seconds > 14 * 3600)
        return std::nullopt;
    return QTimeZone(sign * seconds);
}

} // namespace

IcsTimeZoneResolver::IcsTimeZoneResolver(icalcomponent* vcalendar, const IcsWindow& window,
                                         IcsExpansionBudget& budget)
    : vcalendar_(vcalendar)
    , firstYear_(window.firstDay().year() - 1)
    , lastYear_(window.lastDay().year() + 1)
    , budget_(budget) {}

std::optional<IcsTimeZone> IcsTimeZoneResolver::resolve(const QString& tzid) {
    auto known = resolved_.constFind(tzid);
    if (known == resolved_.constEnd())
        known = resolved_.insert(tzid, lookUp(tzid));
    return *known;
}

std::optional<IcsTimeZone> IcsTimeZoneResolver::lookUp(const QString& tzid) {
    const QString name = tzid.trimmed();
    for (const QString& candidate : zoneIdCandidates(name)) {
        if (auto zone = systemZone(candidate.toUtf8()))
            return IcsTimeZone(*zone);
    }
    if (auto zone = embedded(tzid))
        return zone;
    if (auto zone = systemZone(QTimeZone::windowsIdToDefaultIanaId(name.toUtf8())))
        return IcsTimeZone(*zone);
    if (auto zone = displayNameOffset(name))
        return IcsTimeZone(*zone);
    return std::nullopt;
}

std::optional<IcsTimeZone> IcsTimeZoneResolver::embedded(const QString& tzid) {
    icaltimezone* found = icalcomponent_get_timezone(vcalendar_, tzid.toUtf8().constData());
    if (!found)
        return std::nullopt;
    IcsTimeZoneRules::Zone copy = IcsTimeZoneRules::startingFrom(found, firstYear_);
    icaltimezone* zone = copy ? copy.get() : found;
    if (copy)
        copies_.push_back(std::move(copy));
    if (const auto refusal = IcsTimeZoneRules::refusal(zone, lastYear_, budget_)) {
        budget_.warnOnce(
            QStringLiteral("refused zone"),
            QStringLiteral("time zone refused tzid=%1 reason=%2")
                .arg(DebugLogService::quoted(tzid), DebugLogService::quoted(*refusal)));
        return std::nullopt;
    }
    return IcsTimeZone(zone, lastYear_);
}

} // namespace tavrin
