/*
 * Checks how a calendar's location is reduced to the key of its account: scheme, user, host and
 * port are kept and the path is dropped. Each case pairs a location with its expected key, and an
 * empty key means that the location has no account.
 */
#include "monitoring/CalDavPasswords.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct KeyCase {
    const char* name;
    const char* location;
    const char* key;
};

class AccountKey : public testing::TestWithParam<KeyCase> {};

// Every calendar of an account shares the key its password is kept under; another user, host,
// port or scheme is another account, and nothing but a CalDAV location has one.
TEST_P(AccountKey, namesTheAccountOfALocation) {
    EXPECT_EQ(calDavAccountKey(QString::fromUtf8(GetParam().location)),
              QString::fromUtf8(GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(
    , AccountKey,
    testing::Values(
        KeyCase{"collection", "caldavs://anna@dav.example.org/calendars/anna/lessons/",
                "caldavs://anna@dav.example.org"},
        KeyCase{"other_collection_same_key", "caldavs://anna@dav.example.org/calendars/anna/x/",
                "caldavs://anna@dav.example.org"},
        KeyCase{"account_root", "caldavs://anna@dav.example.org/",
                "caldavs://anna@dav.example.org"},
        KeyCase{"case_of_scheme_and_host", "CalDAVs://anna@DAV.Example.org/p/",
                "caldavs://anna@dav.example.org"},
        KeyCase{"port_kept", "caldav://anna@127.0.0.1:5232/anna/", "caldav://anna@127.0.0.1:5232"},
        KeyCase{"no_user", "caldavs://dav.example.org/public/", "caldavs://dav.example.org"},
        KeyCase{"user_with_at_sign", "caldavs://anna%40example.org@dav.example.org/p/",
                "caldavs://anna%40example.org@dav.example.org"},
        KeyCase{"blank_around", "  caldavs://anna@dav.example.org/p/  ",
                "caldavs://anna@dav.example.org"},
        KeyCase{"subscription", "https://dav.example.org/p.ics", ""},
        KeyCase{"path", "/home/anna/lessons.ics", ""}, KeyCase{"no_host", "caldavs:///p/", ""}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
