/*
 * Sorts an event's properties by the kind of meeting link they can hold and gathers their links
 * into one list, most preferred first. The test for a single property and the gathering both rest
 * on the same classification, so a property accepted by one is read by the other. Values of
 * dedicated link properties are taken as written, while an HTML description is searched and yields
 * only links that a meeting service recognises.
 */
#include "calendar/ics/IcsMeetingLinks.h"

#include "model/JoinLink.h"
#include "model/MeetingService.h"
#include "sources/OutsideInputLimits.h"

#include <QRegularExpression>

namespace tavrin {

namespace {

enum class Kind { none, conference, google, microsoft, htmlDescription };

QString text(const char* value) {
    // A null pointer reads as an empty string, so callers can compare or split the result without
    // a check.
    return QString::fromUtf8(value ? value : "");
}

Kind kindOf(icalproperty* property) {
    switch (icalproperty_isa(property)) {
    case ICAL_CONFERENCE_PROPERTY:
        return Kind::conference;
    // All X- properties share this one kind, so only their name, compared below, tells them apart.
    case ICAL_X_PROPERTY:
        break;
    default:
        return Kind::none;
    }
    // Property names are case-insensitive in iCalendar, hence the upper case.
    const QString name = text(icalproperty_get_x_name(property)).toUpper();
    if (name == u"X-GOOGLE-CONFERENCE")
        return Kind::google;
    if (name == u"X-MICROSOFT-SKYPETEAMSMEETINGURL")
        return Kind::microsoft;
    if (name == u"X-ALT-DESC") {
        // Without an FMTTYPE of text/html the description counts as no meeting property, since its
        // value is not known to be HTML.
        icalparameter* format = icalproperty_get_first_parameter(property, ICAL_FMTTYPE_PARAMETER);
        if (format && text(icalparameter_get_fmttype(format)).toLower() == u"text/html")
            return Kind::htmlDescription;
    }
    return Kind::none;
}

// Whether a CONFERENCE names video among its features (FEATURE=AUDIO,VIDEO).
bool offersVideo(icalproperty* property) {
    for (icalparameter* feature =
             icalproperty_get_first_parameter(property, ICAL_FEATURE_PARAMETER);
         feature; feature = icalproperty_get_next_parameter(property, ICAL_FEATURE_PARAMETER)) {
        if (icalparameter_get_feature(feature) == ICAL_FEATURE_VIDEO)
            return true;
        // A list may arrive as one text value rather than as a known feature: "audio,video" splits
        // into AUDIO and VIDEO, and a whole item has to match.
        const char* written = icalparameter_get_xvalue(feature);
        if (written && text(written).toUpper().split(u',').contains(QStringLiteral("VIDEO")))
            return true;
    }
    return false;
}

// Call this only for a property kindOf() accepted: anything but a CONFERENCE is read as an X-
// property.
QString valueOf(icalproperty* property) {
    if (icalproperty_isa(property) == ICAL_CONFERENCE_PROPERTY)
        return text(icalproperty_get_conference(property));
    return text(icalproperty_get_x(property));
}

// The character an HTML entity stands for, for the entities link targets use.
QString decodedEntities(const QString& html) {
    // The digit limits keep every number within a uint. Entities not listed, such as &nbsp;, do
    // not match and stay as written.
    static const QRegularExpression entity(
        QStringLiteral(R"(&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|amp|quot|apos|lt|gt);)"));
    QString decoded;
    // Marks the end of the last entity copied. Output is not scanned again, so "&amp;lt;" becomes
    // "&lt;" and not "<".
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : entity.globalMatch(html)) {
        decoded += html.mid(from, match.capturedStart() - from);
        from = match.capturedEnd();
        const QString name = match.captured(1);
        if (name == u"amp")
            decoded += u'&';
        else if (name == u"quot")
            decoded += u'"';
        else if (name == u"apos")
            decoded += u'\'';
        else if (name == u"lt")
            decoded += u'<';
        else if (name == u"gt")
            decoded += u'>';
        else {
            bool ok = false;
            // The name still has its "#": "#x26" is read from its third character as hexadecimal
            // and "#38" from its second as decimal, both giving 38, an ampersand.
            const uint code = name.at(1).toLower() == u'x' ? name.mid(2).toUInt(&ok, 16)
                                                           : name.mid(1).toUInt(&ok, 10);
            // A code that is no character is dropped rather than guessed.
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                // Converting from UCS-4 yields a surrogate pair for codes above 0xFFFF, which one
                // QChar cannot hold.
                const char32_t scalar = code;
                decoded += QString::fromUcs4(&scalar, 1);
            }
        }
    }
    decoded += html.mid(from);
    return decoded;
}

} // namespace

bool IcsMeetingLinks::isMeetingProperty(icalproperty* property) {
    return kindOf(property) != Kind::none;
}

QList<QUrl> IcsMeetingLinks::of(const QList<icalproperty*>& properties) {
    // One list per kind makes the final order independent of the order of the properties in the
    // event.
    QList<QUrl> video, conference, google, microsoft, html;
    for (icalproperty* property : properties) {
        switch (kindOf(property)) {
        case Kind::conference:
            (offersVideo(property) ? video : conference).append(QUrl(valueOf(property).trimmed()));
            break;
        case Kind::google:
            google.append(QUrl(valueOf(property).trimmed()));
            break;
        case Kind::microsoft:
            microsoft.append(QUrl(valueOf(property).trimmed()));
            break;
        case Kind::htmlDescription:
            html.append(meetingLinksInHtml(valueOf(property)));
            break;
        case Kind::none:
            break;
        }
    }
    // The order of this sum is the order of preference, and the cut below drops links from its
    // end.
    QList<QUrl> all = video + conference + google + microsoft + html;
    // A real event names its meeting once or twice; the rest of a flood is left out.
    if (all.size() > limits::meetingLinksPerEvent)
        all.resize(limits::meetingLinksPerEvent);
    return all;
}

QList<QUrl> IcsMeetingLinks::meetingLinksInHtml(const QString& html) {
    // Only quoted targets match; the first group holds a double-quoted one, the second a
    // single-quoted one.
    static const QRegularExpression target(
        QStringLiteral(R"re(href\s*=\s*(?:"([^"]*)"|'([^']*)'))re"),
        QRegularExpression::CaseInsensitiveOption);
    QList<QUrl> links;
    const auto keep = [&links](const QUrl& url) {
        if (MeetingService::of(url) && !links.contains(url))
            links.append(url);
    };
    for (const QRegularExpressionMatch& match : target.globalMatch(html)) {
        // A null first group means that the single-quoted alternative matched.
        const QString written = match.captured(1).isNull() ? match.captured(2) : match.captured(1);
        if (const auto url = JoinLink::fromText(decodedEntities(written)))
            keep(*url);
    }
    // This second pass finds addresses written in the text. It also meets the targets again, which
    // keep() drops as duplicates, so targets come first in the result.
    for (const QUrl& url : JoinLink::linksIn(decodedEntities(html)))
        keep(url);
    return links;
}

} // namespace tavrin
