// The CalDAV client's own reading of what it is given: stored locations, typed server
// addresses, colours and multistatus answers.
#include "calendar/sources/CalDavAddress.h"
#include "calendar/sources/CalDavDiscovery.h"
#include "calendar/sources/CalDavMultistatus.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct LocationCase {
    const char* name;
    const char* location;
    // The address read, or empty when refused.
    const char* url;
    const char* user;
};

class StoredLocation : public testing::TestWithParam<LocationCase> {};

// Plain http only on this computer; never a password in the location.
TEST_P(StoredLocation, isReadAtItsAddressOrRefused) {
    const LocationCase& each = GetParam();
    const auto address = CalDavAddress::parse(QString::fromUtf8(each.location));
    if (QByteArray(each.url).isEmpty()) {
        ASSERT_FALSE(address) << address->url.toString().toStdString();
        EXPECT_FALSE(address.error().isEmpty());
        return;
    }
    ASSERT_TRUE(address) << address.error().toStdString();
    EXPECT_EQ(address->url.toString(QUrl::FullyEncoded), QString::fromUtf8(each.url));
    EXPECT_EQ(address->user, QString::fromUtf8(each.user));
    EXPECT_EQ(CalDavAddress::parse(address->location())->url, address->url);
}

INSTANTIATE_TEST_SUITE_P(
    , StoredLocation,
    testing::Values(
        LocationCase{"https_collection", "caldavs://anna@dav.example.org/cal/anna/lessons/",
                     "https://dav.example.org/cal/anna/lessons/", "anna"},
        LocationCase{"root_gets_a_slash", "caldavs://dav.example.org", "https://dav.example.org/",
                     ""},
        LocationCase{"loopback_v4", "caldav://anna@127.0.0.1:5232/anna/",
                     "http://127.0.0.1:5232/anna/", "anna"},
        LocationCase{"loopback_range", "caldav://127.8.9.10/x/", "http://127.8.9.10/x/", ""},
        LocationCase{"loopback_v6", "caldav://[::1]:5232/x/", "http://[::1]:5232/x/", ""},
        LocationCase{"localhost", "caldav://LOCALHOST:5232/x/", "http://localhost:5232/x/", ""},
        LocationCase{"plain_http_on_the_network", "caldav://dav.example.org/x/", "", ""},
        LocationCase{"plain_http_private_range", "caldav://192.168.1.2/x/", "", ""},
        LocationCase{"looks_like_loopback", "caldav://127.0.0.1.example.org/x/", "", ""},
        LocationCase{"password_in_the_address", "caldavs://anna:secret@dav.example.org/x/", "", ""},
        LocationCase{"no_host", "caldavs:///x/", "", ""}),
    [](const testing::TestParamInfo<LocationCase>& info) { return std::string(info.param.name); });

// What a teacher types in the dialog's server field.
TEST(CalDavServerAddress, takesTheFormsATeacherTypes) {
    const auto bare = CalDavAddress::ofServer(QStringLiteral(" cloud.example.com "), "anna");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->location(), QStringLiteral("caldavs://anna@cloud.example.com/"));
    const auto withPath =
        CalDavAddress::ofServer(QStringLiteral("https://cloud.example.com/remote.php/dav"), "anna");
    ASSERT_TRUE(withPath);
    EXPECT_EQ(withPath->location(),
              QStringLiteral("caldavs://anna@cloud.example.com/remote.php/dav"));
    const auto local = CalDavAddress::ofServer(QStringLiteral("http://127.0.0.1:5232"), "anna");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->location(), QStringLiteral("caldav://anna@127.0.0.1:5232/"));
    EXPECT_FALSE(CalDavAddress::ofServer(QStringLiteral("http://cloud.example.com"), "anna"));
    EXPECT_FALSE(CalDavAddress::ofServer(QStringLiteral("ftp://cloud.example.com"), "anna"));
    EXPECT_EQ(bare->accountName(), QStringLiteral("anna@cloud.example.com"));
    EXPECT_EQ(bare->accountKey(), QStringLiteral("caldavs://anna@cloud.example.com"));
}

TEST(CalDavColour, becomesHashRrggbbOrNothing) {
    EXPECT_EQ(CalDavDiscovery::normalisedColour(QStringLiteral("#3465A4FF")), u"#3465a4");
    EXPECT_EQ(CalDavDiscovery::normalisedColour(QStringLiteral(" #00AA55 ")), u"#00aa55");
    for (const char* odd : {"", "red", "#abc", "#12345", "#1234567", "3465a4", "#zzzzzz"})
        EXPECT_EQ(CalDavDiscovery::normalisedColour(QString::fromUtf8(odd)), QString()) << odd;
}

// Prefixes as servers choose them, a property the server does not have (404 propstat), a
// removed member of a sync report, and text that must stay text.
TEST(CalDavMultistatusReading, takesWhatTheServerFoundUnderAnyPrefix) {
    const QByteArray body = R"(<?xml version="1.0"?>
<x:multistatus xmlns:x="DAV:" xmlns:cal="urn:ietf:params:xml:ns:caldav"
               xmlns:ic="http://apple.com/ns/ical/">
  <x:response>
    <x:href>/cal/anna/lessons/</x:href>
    <x:propstat><x:prop>
      <x:resourcetype><x:collection/><cal:calendar/></x:resourcetype>
      <x:displayname> Lessons &amp; &lt;b&gt;more&lt;/b&gt; </x:displayname>
      <ic:calendar-color>#3465A4FF</ic:calendar-color>
      <cal:supported-calendar-component-set><cal:comp name="VEVENT"/></cal:supported-calendar-component-set>
      <x:current-user-principal><x:href>/principals/anna/</x:href></x:current-user-principal>
    </x:prop><x:status>HTTP/1.1 200 OK</x:status></x:propstat>
    <x:propstat><x:prop><x:getetag/></x:prop><x:status>HTTP/1.1 404 Not Found</x:status></x:propstat>
  </x:response>
  <x:response><x:href>/cal/anna/lessons/gone.ics</x:href><x:status>HTTP/1.1 404 Not Found</x:status></x:response>
  <x:sync-token>http://example.org/sync/7</x:sync-token>
</x:multistatus>)";
    const auto parsed = CalDavMultistatus::parse(body);
    ASSERT_TRUE(parsed) << parsed.error().toStdString();
    ASSERT_EQ(parsed->responses.size(), 2);
    const CalDavMultistatus::Response& own = parsed->responses[0];
    EXPECT_EQ(own.href, u"/cal/anna/lessons/");
    EXPECT_TRUE(own.property(dav::resourceType).elements.contains(dav::calendar));
    EXPECT_EQ(own.property(dav::displayName).text, u"Lessons & <b>more</b>");
    EXPECT_EQ(own.property(dav::calendarColour).text, u"#3465A4FF");
    EXPECT_EQ(own.property(dav::components).names, QStringList{QStringLiteral("VEVENT")});
    EXPECT_EQ(own.property(dav::currentUserPrincipal).hrefs,
              QStringList{QStringLiteral("/principals/anna/")});
    EXPECT_FALSE(own.has(dav::entityTag));
    EXPECT_EQ(parsed->responses[1].status, 404);
    EXPECT_EQ(parsed->syncToken, u"http://example.org/sync/7");
    EXPECT_EQ(CalDavMultistatus::resolved(QUrl(QStringLiteral("https://h.example/cal/")),
                                          QStringLiteral("/p/a%20b/"))
                  .toString(QUrl::FullyEncoded),
              u"https://h.example/p/a%20b/");
}

TEST(CalDavMultistatusReading, refusesWhatIsNoMultistatus) {
    for (
        const QByteArray& body :
        {QByteArray(), QByteArray("<html><body>Log in</body></html>"),
         QByteArray(R"(<d:multistatus xmlns:d="DAV:"><d:response><d:href>/a/</d:response>)"),
         QByteArray(
             R"(<?xml version="1.0"?><!DOCTYPE d [<!ENTITY a "aaaaaaaaaa">)"
             R"(<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">)"
             R"(<!ENTITY e "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;"><!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;">]>)"
             R"(<d:multistatus xmlns:d="DAV:"><d:response><d:href>&f;&f;&f;&f;&f;</d:href>)"
             R"(</d:response></d:multistatus>)")})
        EXPECT_FALSE(CalDavMultistatus::parse(body)) << body.constData();
}

} // namespace
} // namespace tavrin
