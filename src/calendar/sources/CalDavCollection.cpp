#include "calendar/sources/CalDavCollection.h"

#include "calendar/sources/CalDavDiscovery.h"

#include <QSet>

namespace tavrin {

namespace {

using Failure = CalDavClient::Failure;

constexpr double day = 24 * 60 * 60;

QByteArray escaped(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

QByteArray utcStamp(Date instant) {
    return instant.toQDateTime()
        .toUTC()
        .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))
        .toLatin1();
}

QByteArray calendarQuery(const std::pair<Date, Date>& span) {
    return R"(<?xml version="1.0" encoding="utf-8"?>)"
           R"(<c:calendar-query xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">)"
           R"(<d:prop><d:getetag/></d:prop><c:filter><c:comp-filter name="VCALENDAR">)"
           R"(<c:comp-filter name="VEVENT"><c:time-range start=")" +
           utcStamp(span.first) + R"(" end=")" + utcStamp(span.second) +
           R"("/></c:comp-filter></c:comp-filter></c:filter></c:calendar-query>)";
}

QByteArray multiget(const QStringList& hrefs) {
    QByteArray body =
        R"(<?xml version="1.0" encoding="utf-8"?>)"
        R"(<c:calendar-multiget xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">)"
        R"(<d:prop><d:getetag/><c:calendar-data/></d:prop>)";
    for (const QString& href : hrefs)
        body += "<d:href>" + escaped(href) + "</d:href>";
    return body + "</c:calendar-multiget>";
}

QByteArray syncCollection(const QString& token) {
    return R"(<?xml version="1.0" encoding="utf-8"?>)"
           R"(<d:sync-collection xmlns:d="DAV:"><d:sync-token>)" +
           escaped(token) +
           R"(</d:sync-token><d:sync-level>1</d:sync-level>)"
           R"(<d:prop><d:getetag/></d:prop></d:sync-collection>)";
}

// The tag that changes with any change of the collection, where no sync-collection is offered.
QString tagOf(const CalDavMultistatus::Response& response) {
    for (const QString& name : {dav::collectionTag, dav::syncToken, dav::entityTag}) {
        if (const QString tag = response.property(name).text; !tag.isEmpty())
            return tag;
    }
    return {};
}

// The hrefs an answer names, as the href of the collection's own address resolves them: the
// path, so that an absolute and a relative href of one object are the same key.
QString keyOf(const QUrl& base, const QString& href) {
    return CalDavMultistatus::resolved(base, href).path(QUrl::FullyEncoded);
}

// Whether the check says the objects are still those kept: the new tag or sync-token, and
// whether a query is due.
struct Check {
    bool changed = true;
    QString syncToken;
    QString tag;
};

QCoro::Task<std::expected<Check, Failure>> check(const CalDavClient& client,
                                                 const CalDavCollection& known) {
    if (known.offersSync && !known.syncToken.isEmpty()) {
        const auto sync = co_await client.report(known.url, 0, syncCollection(known.syncToken));
        if (sync)
            co_return Check{!sync->multistatus.responses.isEmpty(), sync->multistatus.syncToken,
                            known.tag};
        // A token the server no longer takes (RFC 6578: 403 valid-sync-token, or 409 on some
        // servers): the collection is described again, which gives a new one.
        if (sync.error().status != 403 && sync.error().status != 409)
            co_return std::unexpected(sync.error());
    }
    const auto described = co_await client.propfind(known.url, 0, CalDavDiscovery::propertiesAsked);
    if (!described)
        co_return std::unexpected(described.error());
    if (described->multistatus.responses.isEmpty())
        co_return std::unexpected(Failure{QStringLiteral("no CalDAV calendar at this address")});
    const CalDavMultistatus::Response& own = described->multistatus.responses.front();
    const QString tag = tagOf(own);
    co_return Check{tag.isEmpty() || tag != known.tag || !known.described,
                    own.property(dav::syncToken).text, tag};
}

} // namespace

void CalDavCollection::describe(const CalDavMultistatus::Response& response) {
    described = true;
    displayName = response.property(dav::displayName).text;
    colour = CalDavDiscovery::normalisedColour(response.property(dav::calendarColour).text);
    offersSync = response.property(dav::supportedReports).elements.contains(dav::syncCollection);
    syncToken = response.property(dav::syncToken).text;
    tag = tagOf(response);
}

QByteArray CalDavCollection::text() const {
    QByteArray text;
    for (const Object& object : objects) {
        text += object.data;
        if (!text.endsWith('\n'))
            text += "\r\n";
    }
    return text;
}

std::pair<Date, Date> CalDavCollection::spanOf(const IcsWindow& window) {
    return {window.start - day, window.end + day};
}

QCoro::Task<CalDavCollection::Refreshed>
CalDavCollection::refreshed(const CalDavClient& client, CalDavCollection known, IcsWindow window) {
    const auto wanted = spanOf(window);
    CalDavCollection next = known;
    if (!known.described) {
        // The token and tag are taken before the query, so that a change between the two is
        // found by the next check.
        const auto described =
            co_await client.propfind(known.url, 0, CalDavDiscovery::propertiesAsked);
        if (!described)
            co_return std::unexpected(described.error());
        if (described->multistatus.responses.isEmpty())
            co_return std::unexpected(
                Failure{QStringLiteral("no CalDAV calendar at this address")});
        next.describe(described->multistatus.responses.front());
    } else if (known.span == wanted) {
        const auto checked = co_await check(client, known);
        if (!checked)
            co_return std::unexpected(checked.error());
        next.syncToken = checked->syncToken;
        next.tag = checked->tag;
        if (!checked->changed)
            co_return next;
    }
    // A new window keeps the token and tag it has: a change since then that the query below
    // already brings costs the next check one more query, and none is missed.
    const auto listed = co_await client.report(known.url, 1, calendarQuery(wanted));
    if (!listed)
        co_return std::unexpected(listed.error());
    QMap<QString, Object> objects;
    QStringList missing;
    for (const CalDavMultistatus::Response& response : listed->multistatus.responses) {
        const QString key = keyOf(listed->url, response.href);
        const QString entityTag = response.property(dav::entityTag).text;
        if (response.status != 200 || key == listed->url.path(QUrl::FullyEncoded))
            continue;
        const auto kept = known.objects.constFind(key);
        if (kept != known.objects.cend() && !entityTag.isEmpty() && kept->entityTag == entityTag)
            objects.insert(key, *kept);
        else
            missing.append(key);
    }
    if (!missing.isEmpty()) {
        const auto fetched = co_await client.report(known.url, 1, multiget(missing));
        if (!fetched)
            co_return std::unexpected(fetched.error());
        const QSet<QString> asked(missing.cbegin(), missing.cend());
        for (const CalDavMultistatus::Response& response : fetched->multistatus.responses) {
            const QString key = keyOf(fetched->url, response.href);
            if (response.status != 200 || !asked.contains(key) || !response.has(dav::calendarData))
                continue;
            objects.insert(key, Object{response.property(dav::entityTag).text,
                                       response.property(dav::calendarData).text.toUtf8()});
        }
    }
    next.objects = std::move(objects);
    next.span = wanted;
    co_return next;
}

} // namespace tavrin
