/*
 * Turns a server address, user name and password into a list of calendars by asking the server one
 * PROPFIND after another. find() starts run(), which builds the address and the client, awaits
 * discover() and gives done either the calendars or a Problem to show. discover() is finished at
 * once when the address itself is a calendar; otherwise it follows hrefs to the calendar home and
 * lists what that holds. Each href is resolved against the address that answered, not the one
 * asked. discover() and the helpers are static or free functions and use no state of the finder.
 */
#include "calendar/sources/CalDavDiscovery.h"

#include "sources/CalendarFailureSentence.h"
#include "sources/OutsideInputLimits.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QPointer>
#include <QRegularExpression>

namespace tavrin {

namespace {

using Failure = CalDavClient::Failure;

// Names just what calendarsIn() and calendarOf() read from each entry of a home. A property they
// come to need has to be added here too, or it is empty for calendars found through a home while
// those found directly still have it.
const QByteArray homeListing =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    R"(<d:propfind xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav")"
    R"( xmlns:a="http://apple.com/ns/ical/"><d:prop>)"
    R"(<d:resourcetype/><d:displayname/><a:calendar-color/><c:supported-calendar-component-set/>)"
    R"(</d:prop></d:propfind>)";

// Asked apart from the description, only where an address is no calendar: Radicale refuses a
// request without credentials that asks for it.
const QByteArray principalAsked =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    R"(<d:propfind xmlns:d="DAV:"><d:prop><d:current-user-principal/></d:prop></d:propfind>)";

// More than a message: problemOf() compares a failure's reason with this text to choose
// Kind::notFound.
const QString noCalendar = QStringLiteral("no CalDAV calendar at this address");

bool isCalendar(const CalDavMultistatus::Response& response) {
    return response.property(dav::resourceType).elements.contains(dav::calendar);
}

// A collection that names no components counts as holding events, since the property is optional
// in CalDAV and its absence sets no limit. One that names only VTODO is left out.
bool holdsEvents(const CalDavMultistatus::Response& response) {
    const QStringList components = response.property(dav::components).names;
    return components.isEmpty() ||
           components.contains(QStringLiteral("VEVENT"), Qt::CaseInsensitive);
}

// The response about the address asked itself: the first, as servers send it.
std::optional<CalDavMultistatus::Response> ownResponse(const CalDavClient::Answer& answer) {
    if (answer.multistatus.responses.isEmpty())
        return std::nullopt;
    return answer.multistatus.responses.front();
}

// The first href inside a property, made absolute against base. A current-user-principal that
// holds the unauthenticated element names nobody, so it gives nothing, just like a missing or
// empty property.
std::optional<QUrl> firstHref(const CalDavMultistatus::Response& response, const QString& name,
                              const QUrl& base) {
    const CalDavMultistatus::Property property = response.property(name);
    if (property.elements.contains(dav::unauthenticated) || property.hrefs.isEmpty())
        return std::nullopt;
    return CalDavMultistatus::resolved(base, property.hrefs.front());
}

// Stands in for a missing display name. path() is decoded and empty parts are skipped, so
// "/cal/my%20work/" gives "my work"; an address with no segments gives its host.
QString lastSegment(const QUrl& url) {
    const QStringList segments = url.path().split(u'/', Qt::SkipEmptyParts);
    return segments.isEmpty() ? url.host() : segments.back();
}

// The calendars of a calendar home's listing that hold events, at addresses Tavrin may read.
QList<CalDavAccountFinding::Calendar> calendarsIn(const CalDavClient::Answer& listing,
                                                  const CalDavAddress& account) {
    QList<CalDavAccountFinding::Calendar> calendars;
    for (const CalDavMultistatus::Response& response : listing.multistatus.responses) {
        if (!isCalendar(response) || !holdsEvents(response))
            continue;
        const QUrl url = CalDavMultistatus::resolved(listing.url, response.href);
        // The href is the server's choice and may be absolute, so the address goes through the
        // same parsing as any other. A calendar whose address does not pass is left out without
        // failing the rest of the listing.
        if (!CalDavAddress::parse(account.at(url).location()))
            continue;
        calendars.append(CalDavDiscovery::calendarOf(response, url, account));
    }
    return calendars;
}

// The first answer: the well-known address for a server's root, falling back to the root
// itself; else the address as given.
QCoro::Task<CalDavClient::Result> firstAnswer(const CalDavClient& client, const QUrl& url) {
    if (url.path() != u"/")
        co_return co_await client.propfind(url, 0, CalDavDiscovery::propertiesAsked);
    auto wellKnown =
        co_await client.propfind(url.resolved(QUrl(QStringLiteral("/.well-known/caldav"))), 0,
                                 CalDavDiscovery::propertiesAsked);
    // A 401 already shows that credentials are the matter, so it is returned as it is. Any other
    // failure leads to the root, and then it is the root's result the caller sees.
    if (wellKnown || wellKnown.error().status == 401)
        co_return wellKnown;
    co_return co_await client.propfind(url, 0, CalDavDiscovery::propertiesAsked);
}

} // namespace

const QByteArray CalDavDiscovery::propertiesAsked =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    R"(<d:propfind xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav")"
    R"( xmlns:a="http://apple.com/ns/ical/" xmlns:cs="http://calendarserver.org/ns/"><d:prop>)"
    R"(<d:resourcetype/><d:displayname/><a:calendar-color/><c:supported-calendar-component-set/>)"
    R"(<d:supported-report-set/><d:sync-token/><cs:getctag/><c:calendar-home-set/>)"
    R"(</d:prop></d:propfind>)";

CalDavDiscovery::CalDavDiscovery(std::shared_ptr<QNetworkAccessManager> network,
                                 BoundedHttpFetch::Limits limits)
    : network_(std::move(network))
    , limits_(limits) {}

CalDavDiscovery::~CalDavDiscovery() = default;

BoundedHttpFetch::Limits CalDavDiscovery::defaultLimits() {
    return {std::chrono::seconds(30), std::chrono::seconds(20), limits::calendarBytes};
}

void CalDavDiscovery::find(const QString& server, const QString& user, const QString& password,
                           std::function<void(const Result&)> done) {
    // Each find takes the next number, which makes the answers of earlier ones stale: with finds 1
    // and 2 running, run() for 1 later sees finds_ at 2 and does not call its done.
    run(++finds_, server, user, password, std::move(done));
}

// The strings and done are taken by value because the coroutine goes on after find() has returned,
// when references to the caller's arguments may no longer hold.
QCoro::Task<void> CalDavDiscovery::run(quint64 number, QString server, QString user,
                                       QString password, std::function<void(const Result&)> done) {
    const QPointer<QObject> alive(alive_.get());
    const auto address = CalDavAddress::ofServer(server, user);
    Result result;
    if (!address) {
        result = std::unexpected(
            Problem{Problem::Kind::refused,
                    CalendarFailureSentence::of(address.error(), CalendarSourceStatus::Kind::caldav,
                                                server)});
        // done is called after find() returned, as for every other answer.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    } else {
        // network_ and limits_ are read here, before the first suspension, while the finder surely
        // exists. The client lives in this coroutine's frame, so the reference discover() holds
        // stays good until it ends. An empty password is passed as none, not as an empty one.
        const CalDavClient client(network_, limits_, address->user,
                                  password.isEmpty() ? std::nullopt
                                                     : std::optional<QString>(password));
        const Discovered found = co_await discover(client, *address);
        if (!found)
            result = std::unexpected(problemOf(found.error(), address->location()));
        else
            result = found->calendars;
    }
    // alive has to be tested first: finds_ is a member, and reading it after the finder is gone
    // would be undefined. The QPointer becomes null when alive_ is destroyed with the finder.
    if (alive && number == finds_)
        done(result);
}

QCoro::Task<CalDavDiscovery::Discovered> CalDavDiscovery::discover(const CalDavClient& client,
                                                                   CalDavAddress address) {
    const auto first = co_await firstAnswer(client, address.url);
    if (!first)
        co_return std::unexpected(first.error());
    const auto own = ownResponse(*first);
    if (!own)
        co_return std::unexpected(Failure{noCalendar});
    // A calendar's own address is taken as given, without the holdsEvents() test that a home's
    // entries go through. The response goes along so that the caller can describe the collection
    // without asking again.
    if (isCalendar(*own))
        co_return Found{own, {calendarOf(*own, first->url, address)}};
    // Some servers name the calendar home in the first answer already; the two requests for the
    // principal are made only when this one does not.
    std::optional<QUrl> home = firstHref(*own, dav::calendarHome, first->url);
    if (!home) {
        const auto asked = co_await client.propfind(first->url, 0, principalAsked);
        if (!asked)
            co_return std::unexpected(asked.error());
        const auto principalOf = ownResponse(*asked);
        const auto principal = principalOf
                                   ? firstHref(*principalOf, dav::currentUserPrincipal, asked->url)
                                   : std::nullopt;
        // Without a password, a missing principal most likely means the server wants a login, so
        // the user is asked for one. With a password given, asking again would not help, and the
        // address is reported as having no calendar.
        if (!principal)
            co_return std::unexpected(
                Failure{client.hasPassword() ? noCalendar : CalendarSourceStatus::wantsPassword});
        const auto described = co_await client.propfind(*principal, 0, propertiesAsked);
        if (!described)
            co_return std::unexpected(described.error());
        if (const auto principalResponse = ownResponse(*described))
            home = firstHref(*principalResponse, dav::calendarHome, described->url);
    }
    if (!home)
        co_return std::unexpected(Failure{noCalendar});
    // Depth 1 brings the home's direct members and the home itself; calendarsIn() drops whatever
    // is not a calendar.
    const auto listing = co_await client.propfind(*home, 1, homeListing);
    if (!listing)
        co_return std::unexpected(listing.error());
    co_return Found{std::nullopt, calendarsIn(*listing, address)};
}

CalDavAccountFinding::Calendar
CalDavDiscovery::calendarOf(const CalDavMultistatus::Response& response, const QUrl& url,
                            const CalDavAddress& account) {
    // The name is the server's text and of any length, so it is cut to the title limit.
    const QString name = response.property(dav::displayName).text;
    return Calendar{account.at(url).location(),
                    name.isEmpty() ? lastSegment(url) : name.left(limits::titleCharacters),
                    normalisedColour(response.property(dav::calendarColour).text)};
}

// The transparency digits are dropped and the rest is put in lower case: " #3F51B5FF " becomes
// "#3f51b5". Short forms such as "#abc" and colour names give an empty string.
QString CalDavDiscovery::normalisedColour(const QString& colour) {
    static const QRegularExpression hex(QStringLiteral("^#([0-9a-fA-F]{6})([0-9a-fA-F]{2})?$"));
    const auto match = hex.match(colour.trimmed());
    return match.hasMatch() ? u'#' + match.captured(1).toLower() : QString();
}

// Sorts failures mostly by how their reason begins, so the wording of reasons is part of the
// contract: one reworded where it is made falls through to Kind::other here. The password cases
// come first and have sentences of their own; the others mostly pass on the general sentence for
// the reason.
CalDavAccountFinding::Problem CalDavDiscovery::problemOf(const Failure& failure,
                                                         const QString& location) {
    using Kind = Problem::Kind;
    const QString& reason = failure.reason;
    if (reason == CalendarSourceStatus::wantsPassword)
        return {Kind::needsPassword,
                QCoreApplication::translate(
                    "CalDavDiscovery", "The server wants a password. Give the app password of this "
                                       "account.")};
    if (reason == CalendarSourceStatus::refusedPassword)
        return {Kind::wrongPassword,
                QCoreApplication::translate(
                    "CalDavDiscovery",
                    "The server refused the password. Check the user name and the app "
                    "password.")};
    const QString sentence =
        CalendarFailureSentence::of(reason, CalendarSourceStatus::Kind::caldav, location);
    if (reason.startsWith(u"the server's certificate") || reason.startsWith(u"secure connection"))
        return {Kind::tls, sentence};
    // Both reasons CalDavMultistatus::parse() gives begin with "the server's answer", so a web
    // page or broken XML at the address is shown as no calendars found, as a 404 or 405 is.
    if (reason == noCalendar || failure.status == 404 || failure.status == 405 ||
        reason.startsWith(u"the server's answer") || reason.startsWith(u"HTTP 2"))
        return {Kind::notFound,
                QCoreApplication::translate(
                    "CalDavDiscovery", "No CalDAV calendars were found at this address. Check the "
                                       "server's address.")};
    if (reason.startsWith(u"host not found") || reason.startsWith(u"connection") ||
        reason == u"timed out" || reason.startsWith(u"no complete answer") ||
        reason.startsWith(u"network unavailable"))
        return {Kind::unreachable, sentence};
    if (reason.startsWith(u"plain http"))
        return {Kind::refused, sentence};
    return {Kind::other, sentence};
}

} // namespace tavrin
