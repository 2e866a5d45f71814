#pragma once

#include <libical/ical.h>

#include <QList>
#include <QString>
#include <QUrl>

namespace tavrin {

// The meeting links an event carries in properties of their own, before any link of its URL,
// location or description: RFC 7986 CONFERENCE (the video ones first), Google's
// X-GOOGLE-CONFERENCE, Microsoft's X-MICROSOFT-SKYPETEAMSMEETINGURL, then the meeting-service
// links of an HTML description (X-ALT-DESC;FMTTYPE=text/html, where Outlook puts its Teams
// link). Read as written; JoinLink judges them later.
class IcsMeetingLinks {
public:
    // Whether a property of an event is one of those.
    static bool isMeetingProperty(icalproperty* property);

    // The links of the event's meeting properties, in the order they are preferred.
    static QList<QUrl> of(const QList<icalproperty*>& properties);

    // The links of meeting services in an HTML text (link targets and links written out), in
    // their order, unwrapped and safe to open.
    static QList<QUrl> meetingLinksInHtml(const QString& html);
};

} // namespace tavrin
