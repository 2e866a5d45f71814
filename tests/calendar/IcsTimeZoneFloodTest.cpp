// Calendars whose VTIMEZONE asks libical for far more work than any real zone: observances
// repeating every second, minute or hour, or daily from year 1, and many zones at once. Each
// such zone is refused before libical expands it, its times are read as for an unknown TZID,
// and the good calendar read beside it keeps its events.
#include "CalendarFixture.h"

#include "calendar/ics/IcsTimeZoneRules.h"
#include "model/SettableDateProvider.h"
#include "sources/OutsideInputLimits.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace tavrin {
namespace {

using namespace test;

struct ComponentDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

QByteArray fixtureText(const QString& name) {
    QFile file(calendarFixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A zone of two yearly observances begun in year 1, three hours east of UTC in winter. rules
// follows each observance's FREQ.
QByteArray yearOneZone(int number, const QByteArray& rules) {
    const QByteArray tzid = "Zone " + QByteArray::number(number);
    return "BEGIN:VTIMEZONE\r\nTZID:" + tzid +
           "\r\nBEGIN:STANDARD\r\nDTSTART:00011025T030000\r\n"
           "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU" +
           rules +
           "\r\nTZOFFSETFROM:+0400\r\nTZOFFSETTO:+0300\r\nEND:STANDARD\r\n"
           "BEGIN:DAYLIGHT\r\nDTSTART:00010329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU" +
           rules +
           "\r\nTZOFFSETFROM:+0300\r\nTZOFFSETTO:+0400\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
           "BEGIN:VEVENT\r\nUID:zone-" +
           QByteArray::number(number) + "\r\nSUMMARY:Zoom - Bruno (CN)\r\nDTSTART;TZID=" + tzid +
           ":20260302T100000\r\nDTEND;TZID=" + tzid + ":20260302T103000\r\nEND:VEVENT\r\n";
}

QByteArray manyYearOneZones(const QByteArray& rules) {
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrin tests//EN\r\n";
    for (int number = 0; number < 100; ++number)
        text += yearOneZone(number, rules);
    return text + "END:VCALENDAR\r\n";
}

struct ZoneCase {
    const char* name;
    QByteArray text;
    // Logged once per read; none: no zone is refused.
    QString refusal;
    // Whether the first zone of the text alone is refused (a zone that is not costs libical
    // little to expand).
    bool zoneRefused;
    // Where the bad calendar's lesson lands.
    const char* bruno;
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.name;
}

const QString tooOften = QStringLiteral(
    "time zone refused tzid=\"Busy Zone\" reason=\"an observance repeats more often than "
    "daily\"");

// A refused zone's times are read in the viewer's zone: 10:00 in Berlin.
const char* const inBerlin = "Zoom - Bruno (CN) 2026-03-02T09:00:00.000Z 2026-03-02T09:30:00.000Z";

const ZoneCase zoneCases[] = {
    {"secondly_from_year_one", fixtureText("tz_secondly.ics"), tooOften, true, inBerlin},
    {"minutely_from_1601", fixtureText("tz_minutely.ics"), tooOften, true, inBerlin},
    {"hourly_from_1601", fixtureText("tz_hourly.ics"), tooOften, true, inBerlin},
    {"daily_from_year_one", fixtureText("tz_daily_year_one.ics"),
     QStringLiteral("time zone refused tzid=\"Busy Zone\" reason=\"more than 50000 changes of "
                    "offset to expand\""),
     true, inBerlin},
    // Each starts near the window: a few changes to expand, and its own offset.
    {"many_yearly_zones_from_year_one",
     manyYearOneZones(""),
     {},
     false,
     "Zoom - Bruno (CN) 2026-03-02T07:00:00.000Z 2026-03-02T07:30:00.000Z"},
    // A counted rule is walked from its start: the read's budget for zones runs out.
    {"many_counted_zones_from_year_one", manyYearOneZones(";COUNT=3000"),
     QStringLiteral("time zone expansion capped steps=100000 tzid="), false, nullptr},
};

class IcsTimeZoneFloods : public ::testing::TestWithParam<ZoneCase> {
protected:
    QTemporaryDir folder;
    std::shared_ptr<DebugLogService> logger = std::make_shared<DebugLogService>(folder.path());
    IcsWindow window = berlinDay(2026, 3, 2);
};

TEST_P(IcsTimeZoneFloods, leaveTheGoodCalendarBesideThemItsEvents) {
    // The check walks at most one rule's cap of steps itself: a regression fails here instead
    // of handing libical a zone of billions of changes below.
    QStringList warnings;
    IcsExpansionBudget probe(warnings);
    {
        const Component calendar(icalparser_parse_string(GetParam().text.constData()));
        ASSERT_TRUE(calendar);
        icaltimezone* zone = icalcomponent_get_timezone(
            calendar.get(), GetParam().zoneRefused ? "Busy Zone" : "Zone 0");
        ASSERT_TRUE(zone);
        ASSERT_EQ(IcsTimeZoneRules::refusal(zone, 2027, probe).has_value(), GetParam().zoneRefused);
    }
    const QString bad = folder.filePath("bad.ics");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().text);
    file.close();
    const QStringList sources{bad, calendarFixture("tz_embedded.ics")};
    // What is judged is the read's budget, not the deadline: a busy machine (or a sanitizer)
    // may take longer than the application waits for a calendar.
    IcsCalendarEventStore::Options options;
    options.readDeadline = std::chrono::minutes(2);
    IcsCalendarEventStore store([sources] { return sources; }, berlinZone(),
                                std::make_shared<SettableDateProvider>(), logger, options);
    const auto events = QCoro::waitFor(store.events(window.start, window.end));
    ASSERT_TRUE(events);
    const QStringList found = describe(*events);
    EXPECT_TRUE(found.contains("Eve 2026-03-02T13:00:00.000Z 2026-03-02T13:30:00.000Z"))
        << found.join('\n').toStdString();
    if (GetParam().bruno) {
        EXPECT_TRUE(found.contains(GetParam().bruno)) << found.join('\n').toStdString();
    }
    const QString log = logger->latestLines().join('\n');
    if (GetParam().refusal.isEmpty()) {
        EXPECT_FALSE(log.contains("time zone")) << log.toStdString();
    } else {
        EXPECT_EQ(log.count(GetParam().refusal), 1) << log.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, IcsTimeZoneFloods, ::testing::ValuesIn(zoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
