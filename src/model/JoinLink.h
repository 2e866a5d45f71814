#pragma once

#include "model/TeachingPlatform.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace tavrin {

// A lesson's meeting link: outside input, so only a plain http(s) link with a host is ever
// kept or opened; one carrying user credentials or control characters is dropped. A link that
// only wraps another (Outlook's SafeLinks, Google's redirect) is judged, and kept, as the link
// it wraps.
class JoinLink {
public:
    // Wrappers taken off one inside another; a link still wrapped after that is refused.
    static constexpr int maximumWrappers = 3;

    // The link when it is safe to open (the wrapped link, for a wrapper), otherwise nothing.
    static std::optional<QUrl> accepted(const QUrl& url);
    // The link written as text (a stored or typed link), when it is safe to open.
    static std::optional<QUrl> fromText(const QString& text);

    // The http(s) links written in a text, in their order, the safe ones only.
    static QList<QUrl> linksIn(const QString& text);

    // The link a wrapper carries, when url is one (safelinks.protection.outlook.com/?url=,
    // google.com/url?q=); nothing for any other link. Not judged: see accepted().
    static std::optional<QUrl> wrapped(const QUrl& url);

    // Whether the host is one of the platform's meeting hosts or a subdomain of one
    // (zoom.us and us02web.zoom.us are Zoom; zoom.us.example.com is not).
    static bool isPlatformHost(const QString& host, TeachingPlatform platform);

    // The host shown beside a Join button, so the teacher sees where it leads.
    static QString hostText(const QUrl& url);
    // The tooltip of a Join button: the meeting service and the host ("Webex: acme.webex.com"),
    // or the host alone for a link of no known service.
    static QString destinationText(const QUrl& url);
};

} // namespace tavrin
