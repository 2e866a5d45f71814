#include "sources/CalendarSourceStatus.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct ShownCase {
    const char* name;
    const char* location;
    const char* shown;
};

class ShownLocation : public testing::TestWithParam<ShownCase> {};

// A private calendar's address is its password: logs and messages show where it is, not what
// it is.
TEST_P(ShownLocation, keepsPathsAndShowsOnlyTheServerOfASubscription) {
    EXPECT_EQ(CalendarSourceStatus::shownLocation(QString::fromUtf8(GetParam().location)),
              QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    , ShownLocation,
    testing::Values(
        ShownCase{"path", "/home/me/lessons.ics", "/home/me/lessons.ics"},
        ShownCase{"google_secret",
                  "https://calendar.google.com/calendar/ical/me%40gmail.com/private-0a1b2c/"
                  "basic.ics",
                  "https://calendar.google.com/..."},
        ShownCase{"webcal_query", "webcal://example.org/feed?token=s3cret",
                  "webcal://example.org/..."},
        ShownCase{"credentials", "https://me:pass@example.org:8443/cal.ics",
                  "https://example.org:8443/..."},
        ShownCase{"bare_host", "https://example.org", "https://example.org"},
        ShownCase{"caldav_account", "caldavs://anna@dav.example.org/calendars/anna/lessons/",
                  "caldavs://dav.example.org/..."},
        ShownCase{"ftp_is_no_subscription", "ftp://example.com/x.ics", "ftp://example.com/x.ics"}),
    [](const testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

// A calendar added a moment ago is listed by what its location says until its first load.
TEST(CalendarSourceStatusKind, aCalDavLocationIsACalDavCalendarNamedByItsCollection) {
    using Kind = CalendarSourceStatus::Kind;
    const struct {
        QString location;
        Kind kind;
        QString name;
    } cases[] = {
        {"caldavs://anna@dav.example.org/calendars/anna/lessons/", Kind::caldav, "lessons"},
        {"CALDAV://127.0.0.1:5232/anna/work/", Kind::caldav, "work"},
        {"https://example.org/feed.ics", Kind::subscription, "example.org"},
        {"/home/me/lessons.ics", Kind::file, "lessons.ics"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalendarSourceStatus::kindOf(c.location), c.kind) << c.location.toStdString();
        EXPECT_EQ(CalendarSourceStatus::nameOf(c.location), c.name) << c.location.toStdString();
    }
}

} // namespace
} // namespace tavrin
