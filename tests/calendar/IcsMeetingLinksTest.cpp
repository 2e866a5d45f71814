/*
 * Follows meeting links from iCalendar text to the lesson that keeps them. Two tests read the same
 * fixture through the reader: one hands the events on to the lesson parser and checks the single
 * link it picks, the other checks one event's whole link list in its order. The other two build
 * their input in place, to check the links taken from HTML and the limit per event.
 */
#include "calendar/ics/IcsMeetingLinks.h"
#include "calendar/ics/IcsCalendarReader.h"
#include "sources/CalendarLessonEvent.h"
#include "sources/CalendarLessonParser.h"
#include "sources/OutsideInputLimits.h"

#include "CalendarFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Uses EXPECT because ASSERT needs a void function. A reading that fails gives an empty list, so
// callers check the size before they index.
QList<CalendarEventStore::Event> fixtureEvents() {
    QFile file(test::calendarFixture(QStringLiteral("meeting_properties.ics")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const auto reading = IcsCalendarReader::read(file.readAll(), test::berlinDay(2026, 3, 2));
    EXPECT_TRUE(reading);
    return reading ? reading->events : QList<CalendarEventStore::Event>();
}

// Each event of the fixture, its lesson's platform and the meeting link the lesson keeps.
TEST(IcsMeetingLinks, theCalendarsOwnMeetingPropertiesComeBeforeItsOtherLinks) {
    struct Expected {
        const char* title;
        TeachingPlatform platform;
        const char* joinURL;
    };
    const Expected expected[] = {
        {"Anna", TeachingPlatform::googleMeet, "https://meet.google.com/abc-defg-hij"},
        {"Ben", TeachingPlatform::onlineLesson, "https://acme.webex.com/meet/teacher"},
        {"Chen", TeachingPlatform::microsoftTeams,
         "https://teams.microsoft.com/l/meetup-join/19%3ameeting_abc%40thread.v2/"
         "0?context=%7b%22Tid%22%3a%22t1%22%7d"},
        {"Dana", TeachingPlatform::onlineLesson,
         "https://teams.microsoft.com/l/meetup-join/19%3ameeting_def%40thread.v2/0"},
        {"Zoom - Emil", TeachingPlatform::zoom, "https://us02web.zoom.us/j/987654321"},
    };
    const QList<CalendarEventStore::Event> events = fixtureEvents();
    ASSERT_EQ(events.size(), std::size(expected));
    const CalendarLessonParser parser(PlatformProfile::defaults());
    for (qsizetype i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(events[i].title, QString::fromUtf8(expected[i].title));
        const auto lesson = parser.explain(CalendarLessonEvent::from(events[i])).lesson;
        ASSERT_TRUE(lesson);
        EXPECT_EQ(lesson->platform, expected[i].platform);
        ASSERT_TRUE(lesson->joinURL);
        // Both sides pass through QUrl and the same encoding, so that the links are compared in
        // one form.
        EXPECT_EQ(lesson->joinURL->toString(QUrl::FullyEncoded),
                  QUrl(QString::fromUtf8(expected[i].joinURL)).toString(QUrl::FullyEncoded));
    }
}

TEST(IcsMeetingLinks, aConferenceOfferingVideoComesFirst) {
    const QList<CalendarEventStore::Event> events = fixtureEvents();
    ASSERT_GE(events.size(), 2);
    QStringList links;
    for (const QUrl& url : events[1].meetingLinks)
        links.append(url.toString(QUrl::FullyEncoded));
    // The order counts. The tel: link stays in the event's list, although the lesson takes the
    // first one.
    EXPECT_EQ(links, QStringList({"https://acme.webex.com/meet/teacher", "tel:+1-555-0100,,12345",
                                  "https://chat.example.com/r/1"}));
}

TEST(IcsMeetingLinks, anHtmlDescriptionGivesOnlyItsMeetingLinks) {
    // The last piece needs the html delimiter: the )" in alert(1)"> would end a plain raw string.
    const QList<QUrl> links = IcsMeetingLinks::meetingLinksInHtml(QStringLiteral(
        R"(<p>Slides: <a href='https://example.com/s'>here</a> or https://zoom.us.example.com/j/1</p>)"
        R"(<a HREF="https://www.google.com/url?q=https://meet.google.com/xyz-abcd-efg&amp;sa=D">Meet</a>)"
        R"html(<a href="javascript:alert(1)">Zoom</a> https://zoom.us/j/55555555)html"));
    // Five candidates leave two: the redirect is unwrapped to its q value without the sa part, and
    // the bare Zoom address counts without an anchor. zoom.us.example.com merely starts like a
    // meeting host.
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0], QUrl("https://meet.google.com/xyz-abcd-efg"));
    EXPECT_EQ(links[1], QUrl("https://zoom.us/j/55555555"));
}

// A flood of meeting properties on one event keeps only the first few links.
TEST(IcsMeetingLinks, aFloodOfConferencesKeepsTheFirstFew) {
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\n"
                      "UID:flood\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Anna\r\n"
                      "DTSTART:20260302T080000Z\r\nDTEND:20260302T083000Z\r\n";
    for (int i = 0; i < 5000; ++i)
        text += "CONFERENCE;VALUE=URI:https://meet.jit.si/room" + QByteArray::number(i) + "\r\n";
    text += "END:VEVENT\r\nEND:VCALENDAR\r\n";
    // 08:00 UTC is 09:00 in Berlin on this day, so the event falls inside the window read.
    const auto reading = IcsCalendarReader::read(text, test::berlinDay(2026, 3, 2));
    ASSERT_TRUE(reading);
    ASSERT_EQ(reading->events.size(), 1);
    const QList<QUrl>& links = reading->events[0].meetingLinks;
    // Stops on a wrong size before first() is called; room0 then shows that the earliest links are
    // the ones kept.
    ASSERT_EQ(links.size(), limits::meetingLinksPerEvent);
    EXPECT_EQ(links.first(), QUrl("https://meet.jit.si/room0"));
}

} // namespace
} // namespace tavrin
