#include "sources/CalendarFailureSentence.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using Kind = CalendarSourceStatus::Kind;

struct SentenceCase {
    const char* name;
    Kind kind;
    const char* location;
    const char* reason;
    const char* sentence;
};

class FailureSentence : public testing::TestWithParam<SentenceCase> {};

// What the calendar engine says for the log becomes a sentence for the teacher: never Qt's text,
// never the secret part of an address.
TEST_P(FailureSentence, tellsTheTeacherWhatWentWrongAndWhatToDo) {
    const SentenceCase& each = GetParam();
    CalendarSourceStatus status;
    status.kind = each.kind;
    status.location = QString::fromUtf8(each.location);
    status.failure = QString::fromUtf8(each.reason);
    const QString sentence = CalendarFailureSentence::of(status);
    EXPECT_EQ(sentence, QString::fromUtf8(each.sentence));
    EXPECT_FALSE(sentence.contains(QStringLiteral("private-"))) << sentence.toStdString();
}

constexpr const char* google = "https://calendar.google.com/calendar/ical/private-0a1b/basic.ics";

INSTANTIATE_TEST_SUITE_P(
    , FailureSentence,
    testing::Values(
        SentenceCase{"host_not_found", Kind::subscription, google,
                     "host not found (Host calendar.google.com not found)",
                     "The server calendar.google.com could not be found. Check the address and "
                     "your connection."},
        SentenceCase{"refused", Kind::subscription, google,
                     "connection refused (Connection refused)",
                     "The server calendar.google.com refused the connection. Check the address; "
                     "Tavrin tries again later."},
        SentenceCase{"closed", Kind::subscription, google, "connection closed (Connection closed)",
                     "The server calendar.google.com closed the connection. Tavrin tries again "
                     "later."},
        SentenceCase{"tls", Kind::subscription, google,
                     "secure connection failed (SSL handshake failed)",
                     "The server calendar.google.com could not be reached securely. Check the "
                     "address and this computer's date and time."},
        SentenceCase{"caldav_wants_password", Kind::caldav,
                     "caldavs://anna@dav.example.org/cal/private-1/", "the server wants a password",
                     "The server dav.example.org wants a password. Give it in Settings."},
        SentenceCase{"caldav_refused_password", Kind::caldav,
                     "caldavs://anna@dav.example.org/cal/private-1/",
                     "the server refused the password",
                     "The server dav.example.org refused the password. Give it again in Settings."},
        SentenceCase{"caldav_forbidden", Kind::caldav, "caldavs://anna@dav.example.org/cal/x/",
                     "HTTP 403 Forbidden",
                     "The server dav.example.org does not let this account read this calendar. "
                     "Check the user name and the address."},
        SentenceCase{"caldav_plain_http", Kind::caldav, "caldav://dav.example.org/cal/x/",
                     "plain http is read only from this computer (give a caldavs:// or https:// "
                     "address)",
                     "Tavrin reads this calendar only over a secure connection. Use a caldavs:// "
                     "address."},
        SentenceCase{"untrusted_certificate", Kind::caldav, "caldavs://dav.example.org/cal/x/",
                     "the server's certificate is not trusted (The certificate is self-signed, "
                     "and untrusted)",
                     "The server dav.example.org showed a certificate this computer does not "
                     "trust, so Tavrin does not connect. Check the address."},
        SentenceCase{"offline", Kind::subscription, google,
                     "network unavailable (Network unreachable)",
                     "The network is not available. Check your connection."},
        SentenceCase{"timed_out", Kind::subscription, google, "timed out",
                     "The server calendar.google.com did not answer in time. Check your "
                     "connection; Tavrin tries again later."},
        SentenceCase{"deadline", Kind::subscription, google, "no complete answer within 60 s",
                     "The server calendar.google.com did not answer in time. Check your "
                     "connection; Tavrin tries again later."},
        SentenceCase{"http_404", Kind::subscription, google, "HTTP 404 Not Found",
                     "The server calendar.google.com has no calendar at this address. Check the "
                     "address."},
        SentenceCase{"http_403", Kind::subscription, google, "HTTP 403 Forbidden",
                     "The server calendar.google.com refused access to this calendar. Check that "
                     "the address is the calendar's secret address."},
        SentenceCase{"http_503", Kind::subscription, google, "HTTP 503 Service Unavailable",
                     "The server calendar.google.com has a problem (error 503). Tavrin tries "
                     "again later."},
        SentenceCase{"http_418", Kind::subscription, google, "HTTP 418",
                     "The server calendar.google.com answered with an error (418). Check the "
                     "address."},
        SentenceCase{"redirect_loop", Kind::subscription, google, "redirect loop",
                     "The server calendar.google.com sent Tavrin on to an address it cannot "
                     "follow. Check the address."},
        SentenceCase{"html_page", Kind::subscription, google, "not complete iCalendar data",
                     "The calendar arrived incomplete. Tavrin tries again later."},
        SentenceCase{"no_calendar", Kind::subscription, google, "no VCALENDAR in the data",
                     "The address does not give a calendar. Check that it is the calendar's iCal "
                     "(.ics) address."},
        SentenceCase{"too_large", Kind::subscription, google, "too large (more than 20 MB)",
                     "The calendar is too large to read (more than 20 MB)."},
        SentenceCase{"qt_text_unknown", Kind::subscription, google, "Unknown error 42",
                     "The calendar could not be downloaded from calendar.google.com. Tavrin tries "
                     "again later."},
        SentenceCase{"service_timeout", Kind::evolution, "evolution:1a2b", "timed out",
                     "The server did not answer in time. Check your connection; Tavrin tries "
                     "again later."},
        SentenceCase{"folder_slow", Kind::folder, "/home/t/lessons", "still reading after 2 s",
                     "The calendar takes too long to read. Tavrin keeps reading it; the other "
                     "calendars' reminders go on."},
        SentenceCase{"subscription_slow", Kind::subscription, "https://cal.example.com/x.ics",
                     "still reading after 2 s",
                     "The calendar takes too long to read. Tavrin keeps reading it; the other "
                     "calendars' reminders go on."},
        SentenceCase{"file_missing", Kind::file, "/home/t/a.ics", "file not found",
                     "The file could not be found. It may have been moved, renamed or deleted."},
        SentenceCase{"folder_missing", Kind::folder, "/home/t/lessons", "folder not found",
                     "The folder could not be found. It may have been moved, renamed or "
                     "deleted."},
        SentenceCase{"file_denied", Kind::file, "/home/t/a.ics", "permission denied",
                     "Tavrin is not allowed to read this file. Check its permissions."},
        SentenceCase{"file_damaged", Kind::file, "/home/t/a.ics", "unparsable iCalendar data",
                     "This is not a calendar file Tavrin can read."},
        SentenceCase{"file_cut", Kind::file, "/home/t/a.ics", "not complete iCalendar data",
                     "The calendar file is incomplete or damaged."},
        SentenceCase{"relative", Kind::file, "lessons.ics",
                     "relative path (give the full path, or one starting with ~/)",
                     "This is not a full path. Add the calendar again from Settings."},
        SentenceCase{"charset", Kind::file, "/home/t/a.ics", "unsupported charset \"x-klingon\"",
                     "The calendar is written in a character set Tavrin cannot read."},
        SentenceCase{"strerror", Kind::file, "/home/t/a.ics", "Input/output error",
                     "The calendar could not be read."}),
    [](const testing::TestParamInfo<SentenceCase>& info) { return std::string(info.param.name); });

TEST(FailureSentenceOfAState, isEmptyForACalendarThatDidNotFail) {
    CalendarSourceStatus read;
    read.eventCount = 2;
    CalendarSourceStatus off;
    off.usedForLessons = false;
    CalendarSourceStatus downloading;
    downloading.kind = Kind::subscription;
    downloading.downloading = true;
    for (const CalendarSourceStatus& status : {read, off, downloading})
        EXPECT_TRUE(CalendarFailureSentence::of(status).isEmpty());
}

} // namespace
} // namespace tavrin
