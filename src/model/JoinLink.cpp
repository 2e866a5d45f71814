/*
 * Filters links from outside and matches their hosts to teaching platforms. linksIn() cuts
 * candidates out of free text and hands each to fromText(), which parses it and passes it to
 * accepted(), so the scheme, host and credential rules live in one place. Platform matching is
 * separate: accepted() does not require a known host.
 */
#include "model/JoinLink.h"

#include <QRegularExpression>

namespace tavrin {

namespace {

QStringList platformHosts(TeachingPlatform platform) {
    switch (platform) {
    case TeachingPlatform::lingoAce:
        return {QStringLiteral("lingoace.com")};
    case TeachingPlatform::microsoftTeams:
        return {QStringLiteral("teams.microsoft.com"), QStringLiteral("teams.live.com")};
    case TeachingPlatform::zoom:
        return {QStringLiteral("zoom.us"), QStringLiteral("zoom.com")};
    case TeachingPlatform::googleMeet:
        return {QStringLiteral("meet.google.com")};
    case TeachingPlatform::onlineLesson:
        break;
    }
    // onlineLesson has no hosts of its own, so isPlatformHost() is false for it whatever the host.
    return {};
}

bool hasControlCharacter(const QString& text) {
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    }
    return false;
}

// Punctuation that ends a sentence around a link rather than belonging to it.
const QString trailingPunctuation = QStringLiteral(".,;:!?)]}'\"");

} // namespace

std::optional<QUrl> JoinLink::accepted(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty() ||
        hasControlCharacter(QUrl::fromPercentEncoding(url.toString(QUrl::FullyEncoded).toUtf8())))
        return std::nullopt;
    return url;
}

std::optional<QUrl> JoinLink::fromText(const QString& text) {
    // Checked before trimming, so a link followed by a line feed is refused, while surrounding
    // spaces are merely removed.
    if (hasControlCharacter(text))
        return std::nullopt;
    return accepted(QUrl(text.trimmed(), QUrl::StrictMode));
}

QList<QUrl> JoinLink::linksIn(const QString& text) {
    static const QRegularExpression link(QStringLiteral(R"(https?://[^\s<>"]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<QUrl> links;
    for (const auto& match : link.globalMatch(text)) {
        QString found = match.captured();
        while (!found.isEmpty() && trailingPunctuation.contains(found.back()))
            found.chop(1);
        if (const auto url = fromText(found))
            links.append(*url);
    }
    return links;
}

bool JoinLink::isPlatformHost(const QString& host, TeachingPlatform platform) {
    const QString lower = host.toLower();
    for (const QString& known : platformHosts(platform)) {
        // The added dot keeps the match on a label boundary: "us02web.zoom.us" matches,
        // "notzoom.us" does not.
        if (lower == known || lower.endsWith(u'.' + known))
            return true;
    }
    return false;
}

QString JoinLink::hostText(const QUrl& url) {
    // The ASCII form, so that a look-alike international name cannot pass for a known host.
    return url.host(QUrl::FullyEncoded);
}

} // namespace tavrin
