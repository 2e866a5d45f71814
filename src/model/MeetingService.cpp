#include "model/MeetingService.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace tavrin {

namespace {

// One row of the table: a service's hosts and the paths of its meetings there.
struct HostRule {
    const char* service;
    // The host itself or any subdomain of it; empty: any host (the path alone tells).
    QString domain{};
    // The lower-cased path must match; empty: any path, the bare host too.
    QRegularExpression path{};
    // A room on the teacher's own server: taken only where the event's own link names it.
    bool selfHosted = false;
};

const MeetingService& service(const char* name) {
    static const QList<MeetingService> services{
        {QStringLiteral("Zoom"), TeachingPlatform::zoom, QStringLiteral("zoommtg")},
        {QStringLiteral("Microsoft Teams"), TeachingPlatform::microsoftTeams,
         QStringLiteral("msteams")},
        {QStringLiteral("Google Meet"), TeachingPlatform::googleMeet, {}},
        {QStringLiteral("LingoAce"), TeachingPlatform::lingoAce, {}},
        {QStringLiteral("Webex"), TeachingPlatform::onlineLesson, {}},
        {QStringLiteral("Jitsi"), TeachingPlatform::onlineLesson, {}},
        {QStringLiteral("Whereby"), TeachingPlatform::onlineLesson, {}},
        {QStringLiteral("Skype"), TeachingPlatform::onlineLesson, {}},
        {QStringLiteral("VooV Meeting"), TeachingPlatform::onlineLesson, {}},
        {QStringLiteral("Tencent Meeting"), TeachingPlatform::onlineLesson, {}},
        {QStringLiteral("Lark"), TeachingPlatform::onlineLesson, {}},
        {QStringLiteral("Feishu"), TeachingPlatform::onlineLesson, {}},
        {QStringLiteral("BigBlueButton"), TeachingPlatform::onlineLesson, {}},
        {QStringLiteral("ClassIn"), TeachingPlatform::onlineLesson, {}},
    };
    for (const MeetingService& each : services) {
        if (each.name == QLatin1String(name))
            return each;
    }
    Q_UNREACHABLE();
}

// Searched in this order; the first row that matches names the service.
const QList<HostRule>& hostRules() {
    static const QList<HostRule> rules{
        {"Zoom", QStringLiteral("zoom.us")},
        {"Zoom", QStringLiteral("zoom.com")},
        {"Zoom", QStringLiteral("zoom.com.cn")},
        {"Zoom", QStringLiteral("zoom.de")},
        {"Zoom", QStringLiteral("zoomgov.com")},
        {"Microsoft Teams", QStringLiteral("teams.microsoft.com")},
        {"Microsoft Teams", QStringLiteral("teams.live.com")},
        {"Google Meet", QStringLiteral("meet.google.com")},
        {"LingoAce", QStringLiteral("lingoace.com")},
        // Personal rooms (/meet/NAME), joins by number (/join/, the web app) and the meeting
        // pages of a site (/SITE/j.php?MTID=...); not the help or sign-in pages.
        {"Webex", QStringLiteral("webex.com"),
         QRegularExpression(QStringLiteral(
             R"(^/(meet|join|wbxmjs/joinservice|webappng/sites)/|^/[^/]+/(k2/)?[je]\.php$)"))},
        // A room is the first path segment.
        {"Jitsi", QStringLiteral("meet.jit.si"), QRegularExpression(QStringLiteral(R"(^/[^/]+)"))},
        {"Jitsi", QStringLiteral("8x8.vc"), QRegularExpression(QStringLiteral(R"(^/[^/]+)"))},
        {"Whereby", QStringLiteral("whereby.com"),
         QRegularExpression(QStringLiteral(R"(^/[^/]+)"))},
        {"Skype", QStringLiteral("join.skype.com"),
         QRegularExpression(QStringLiteral(R"(^/[^/]+)"))},
        {"VooV Meeting", QStringLiteral("voovmeeting.com")},
        {"Tencent Meeting", QStringLiteral("meeting.tencent.com")},
        {"Lark", QStringLiteral("vc.larksuite.com")},
        {"Feishu", QStringLiteral("vc.feishu.cn")},
        {"ClassIn", QStringLiteral("classin.com")},
        {"ClassIn", QStringLiteral("eeo.cn")},
        // Any server: the API's join call, or a Greenlight room (/b/ROOM).
        {"BigBlueButton",
         {},
         QRegularExpression(QStringLiteral(R"(^/bigbluebutton/api/join\b|^/b/[^/]+)"))},
        // A self-hosted Jitsi: a host named jitsi (jitsi.example.org, meet.jitsi.school.edu)
        // with a room.
        {"Jitsi", {}, QRegularExpression(QStringLiteral(R"(^/[^/]+)")), true},
    };
    return rules;
}

bool isDomainOrSubdomain(const QString& host, const QString& domain) {
    return host == domain || host.endsWith(u'.' + domain);
}

bool hasLabel(const QString& host, QStringView label) {
    for (const QStringView part : QStringView(host).split(u'.')) {
        if (part == label)
            return true;
    }
    return false;
}

bool matches(const HostRule& rule, const QString& host, const QString& path) {
    if (!rule.domain.isEmpty() && !isDomainOrSubdomain(host, rule.domain))
        return false;
    if (rule.selfHosted && !hasLabel(host, u"jitsi"))
        return false;
    return rule.path.pattern().isEmpty() || rule.path.match(path).hasMatch();
}

} // namespace

std::optional<MeetingService> MeetingService::of(const QUrl& url, Hosts hosts) {
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return std::nullopt;
    // The ASCII form: an international look-alike never spells a table's host.
    const QString host = url.host(QUrl::FullyEncoded).toLower();
    const QString path = url.path(QUrl::FullyEncoded).toLower();
    if (host.isEmpty())
        return std::nullopt;
    for (const HostRule& rule : hostRules()) {
        if (rule.selfHosted && hosts != Hosts::includingSelfHosted)
            continue;
        if (matches(rule, host, path))
            return service(rule.service);
    }
    return std::nullopt;
}

bool MeetingService::isPlatformHost(const QString& host, TeachingPlatform platform) {
    if (platform == TeachingPlatform::onlineLesson)
        return false;
    const QString lower = host.toLower();
    for (const HostRule& rule : hostRules()) {
        if (!rule.domain.isEmpty() && service(rule.service).platform == platform &&
            isDomainOrSubdomain(lower, rule.domain))
            return true;
    }
    return false;
}

std::optional<QUrl> MeetingService::appLink(const QUrl& url) {
    const auto found = of(url);
    if (!found)
        return std::nullopt;
    const QString path = url.path();
    if (found->appScheme == u"zoommtg") {
        // A meeting (/j/) or webinar (/w/) by its number, with its passcode when it has one.
        static const QRegularExpression meeting(QStringLiteral(R"(^/[jw]/(\d{6,15})/?$)"));
        const QRegularExpressionMatch number = meeting.match(path);
        if (!number.hasMatch())
            return std::nullopt;
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("action"), QStringLiteral("join"));
        query.addQueryItem(QStringLiteral("confno"), number.captured(1));
        const QString passcode =
            QUrlQuery(url).queryItemValue(QStringLiteral("pwd"), QUrl::FullyEncoded);
        if (!passcode.isEmpty())
            query.addQueryItem(QStringLiteral("pwd"), passcode);
        QUrl app;
        app.setScheme(found->appScheme);
        app.setHost(url.host());
        app.setPath(QStringLiteral("/join"));
        app.setQuery(query);
        return app;
    }
    if (found->appScheme == u"msteams") {
        // The Teams application takes the web link's path and query under its own scheme.
        if (!isDomainOrSubdomain(url.host().toLower(), QStringLiteral("teams.microsoft.com")) ||
            !path.startsWith(QLatin1String("/l/meetup-join/")))
            return std::nullopt;
        QUrl app;
        app.setScheme(found->appScheme);
        app.setPath(url.path(QUrl::FullyEncoded), QUrl::StrictMode);
        app.setQuery(url.query(QUrl::FullyEncoded), QUrl::StrictMode);
        return app;
    }
    return std::nullopt;
}

} // namespace tavrin
