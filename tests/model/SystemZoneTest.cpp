/*
 * Checks how a time zone is chosen by name and how the system's own is taken. A known name gives
 * that zone without a warning; an unknown one gives UTC and a warning that quotes the name, so a
 * caller has a valid zone either way.
 */
#include "model/SystemZone.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct ZoneCase {
    const char* name;
    // The name as requested; the next field is the id that must come out, which differs when UTC
    // steps in.
    QByteArray asked;
    QByteArray zone;
    QString warning;
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.name;
}

class SystemZoneNamed : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(SystemZoneNamed, isTheZoneOrUtcWithAWarning) {
    const SystemZone zone = SystemZone::named(GetParam().asked);
    EXPECT_TRUE(zone.zone().isValid());
    EXPECT_EQ(zone.zone().id(), GetParam().zone);
    EXPECT_EQ(zone.warning(), GetParam().warning);
}

const ZoneCase zoneCases[] = {
    {"known", "Europe/Berlin", "Europe/Berlin", {}},
    {"utc", "UTC", "UTC", {}},
    {"misspelt", "Europe/Berln", "UTC",
     "the time zone \"Europe/Berln\" is not known to this system; times are in UTC"},
    {"unknown_region", "Mars/Olympus", "UTC",
     "the time zone \"Mars/Olympus\" is not known to this system; times are in UTC"},
};

INSTANTIATE_TEST_SUITE_P(Names, SystemZoneNamed, ::testing::ValuesIn(zoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The tests run with TZ=Europe/Berlin: the system's zone is taken as it is.
TEST(SystemZone, currentIsTheSystemsZoneWhenItIsKnown) {
    // Depends on TZ being set for the test process.
    EXPECT_EQ(SystemZone::current().zone().id(), "Europe/Berlin");
    EXPECT_TRUE(SystemZone::current().warning().isEmpty());
}

} // namespace
} // namespace tavrin
