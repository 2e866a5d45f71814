/*
 * Stores iCalendar text by UID and by zone ID and joins it into one calendar text. It also
 * examines single components for recurrence and unknown zones, which tells the caller what else to
 * fetch before the text is complete.
 */
#include "platform/calendar/linux/eds/EdsWindowObjects.h"

#include <QRegularExpression>
#include <algorithm>

namespace tavrin {

namespace {

// The text with its folded lines joined (RFC 5545 3.1).
QByteArray unfolded(QByteArray text) {
    // The longer CRLF forms go first: removing "\n " first would leave a stray carriage return
    // inside the joined line.
    text.replace("\r\n ", "").replace("\r\n\t", "").replace("\n ", "").replace("\n\t", "");
    return text;
}

QByteArray withLineEnd(QByteArray text) {
    if (!text.endsWith('\n'))
        text.append("\r\n");
    return text;
}

} // namespace

void EdsWindowObjects::setComponents(const QString& uid, QList<QByteArray> components) {
    if (components.isEmpty())
        components_.remove(uid);
    else
        components_.insert(uid, std::move(components));
}

void EdsWindowObjects::remove(const QString& uid) {
    components_.remove(uid);
}

// The zones and the record of those asked for stay, since they do not depend on the window.
void EdsWindowObjects::clear() {
    components_.clear();
}

bool EdsWindowObjects::isPartOfSeries(const QByteArray& component) {
    // Matches property names at the start of a line only: "RRULE:FREQ=DAILY" and
    // "RDATE;VALUE=DATE:" count, "SUMMARY:RRULE:" does not. Unfolding first keeps a name split
    // across lines recognisable.
    static const QRegularExpression series(
        QStringLiteral("^(RRULE|RDATE|EXDATE|RECURRENCE-ID)[;:]"),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    return series.match(QString::fromUtf8(unfolded(component))).hasMatch();
}

bool EdsWindowObjects::isSeries(const QString& uid) const {
    const auto found = components_.constFind(uid);
    if (found == components_.cend())
        return false;
    return found->size() > 1 || std::any_of(found->cbegin(), found->cend(), isPartOfSeries);
}

QList<QByteArray> EdsWindowObjects::unknownZones(const QByteArray& component) const {
    // The quoted form comes first because a quoted ID may contain colons and semicolons. In
    // "DTSTART;TZID=Europe/Berlin:20250310T090000" the capture is Europe/Berlin.
    static const QRegularExpression zone(QStringLiteral(";TZID=(\"[^\"]*\"|[^;:]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<QByteArray> unknown;
    auto matches = zone.globalMatch(QString::fromUtf8(unfolded(component)));
    while (matches.hasNext()) {
        QString tzid = matches.next().captured(1);
        if (tzid.startsWith(QLatin1Char('"')))
            tzid = tzid.mid(1, tzid.size() - 2);
        const QByteArray id = tzid.toUtf8();
        // The last test drops repeats within one component, such as a start and an end in the same
        // zone.
        if (!id.isEmpty() && !zones_.contains(id) && !asked_.contains(id) && !unknown.contains(id))
            unknown.append(id);
    }
    return unknown;
}

void EdsWindowObjects::addZone(const QByteArray& tzid, QByteArray vtimezone) {
    // Recorded even when the text is empty, so a zone the service lacks is not listed as unknown
    // again.
    asked_.insert(tzid);
    if (!vtimezone.isEmpty())
        zones_.insert(tzid, std::move(vtimezone));
}

QByteArray EdsWindowObjects::text() const {
    QByteArray text("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrin//Evolution Data "
                    "Server calendar//EN\r\n");
    for (const QByteArray& zone : zones_)
        text.append(withLineEnd(zone));
    for (const QList<QByteArray>& components : components_) {
        for (const QByteArray& component : components)
            text.append(withLineEnd(component));
    }
    text.append("END:VCALENDAR\r\n");
    return text;
}

} // namespace tavrin
