#include "model/JoinLink.h"

#include "model/MeetingService.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace tavrin {

namespace {

bool hasControlCharacter(const QString& text) {
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    }
    return false;
}

// Punctuation that ends a sentence around a link rather than belonging to it.
const QString trailingPunctuation = QStringLiteral(".,;:!?)]}'\"");

bool isDomainOrSubdomain(const QString& host, const QString& domain) {
    return host == domain || host.endsWith(u'.' + domain);
}

bool isPlainWebLink(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty() &&
           url.userInfo().isEmpty() &&
           !hasControlCharacter(
               QUrl::fromPercentEncoding(url.toString(QUrl::FullyEncoded).toUtf8()));
}

// The link itself, or the one it wraps once at most maximumWrappers wrappers are taken off;
// nothing when more wrappers remain.
std::optional<QUrl> unwrapped(QUrl link) {
    for (int taken = 0;; ++taken) {
        const auto inner = JoinLink::wrapped(link);
        if (!inner)
            return link;
        if (taken == JoinLink::maximumWrappers)
            return std::nullopt;
        link = *inner;
    }
}

} // namespace

std::optional<QUrl> JoinLink::accepted(const QUrl& url) {
    // A wrapper must be a plain web link itself before its parameters are read, and what it
    // wraps must be one too: a wrapped javascript: link stays refused.
    if (!isPlainWebLink(url))
        return std::nullopt;
    const auto link = unwrapped(url);
    if (!link || !isPlainWebLink(*link))
        return std::nullopt;
    return link;
}

std::optional<QUrl> JoinLink::fromText(const QString& text) {
    // Checked before trimming, so a link followed by a line feed is refused, while surrounding
    // spaces are merely removed.
    if (hasControlCharacter(text))
        return std::nullopt;
    return accepted(QUrl(text.trimmed(), QUrl::StrictMode));
}

std::optional<QUrl> JoinLink::wrapped(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return std::nullopt;
    const QString host = url.host(QUrl::FullyEncoded).toLower();
    QString parameter;
    if (isDomainOrSubdomain(host, QStringLiteral("safelinks.protection.outlook.com")))
        parameter = QStringLiteral("url");
    else if ((host == u"google.com" || host == u"www.google.com") && url.path() == u"/url")
        parameter = QStringLiteral("q");
    else
        return std::nullopt;
    const QUrlQuery query(url);
    if (!query.hasQueryItem(parameter))
        return std::nullopt;
    // The value is the whole inner link, percent-encoded once more. A value with control
    // characters becomes an invalid link, which the rules then refuse.
    const QString inner = query.queryItemValue(parameter, QUrl::FullyDecoded);
    if (hasControlCharacter(inner))
        return QUrl();
    return QUrl(inner.trimmed(), QUrl::StrictMode);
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
    return MeetingService::isPlatformHost(host, platform);
}

QString JoinLink::hostText(const QUrl& url) {
    // The ASCII form, so that a look-alike international name cannot pass for a known host.
    return url.host(QUrl::FullyEncoded);
}

QString JoinLink::destinationText(const QUrl& url) {
    const auto service = MeetingService::of(url, MeetingService::Hosts::includingSelfHosted);
    return service ? service->name + QStringLiteral(": ") + hostText(url) : hostText(url);
}

} // namespace tavrin
