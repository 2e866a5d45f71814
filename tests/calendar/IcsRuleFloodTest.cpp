// Calendars that ask for far more work than any teaching day: rules of every second or minute,
// an event lasting centuries that repeats daily, series begun in year 1, many floods at once.
// Each is cut by its cap, each cap is logged once per read however many events hit it, and
// the read ends quickly.
#include "CalendarFixture.h"

#include "model/SettableDateProvider.h"
#include "sources/OutsideInputLimits.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

QByteArray calendarOf(const QByteArray& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrin tests//EN\r\n" + events +
           "END:VCALENDAR\r\n";
}

QByteArray event(const QByteArray& uid, const QByteArray& lines) {
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:Zoom - Anna (CN)\r\n" + lines +
           "END:VEVENT\r\n";
}

QByteArray repeated(int count, const QByteArray& lines) {
    QByteArray events;
    for (int i = 0; i < count; ++i)
        events += event("flood-" + QByteArray::number(i), lines);
    return events;
}

struct FloodCase {
    const char* name;
    QByteArray events;
    qsizetype expectedEvents; // -1: at most the cap per event
    QString capLine;          // logged once
};

void PrintTo(const FloodCase& c, std::ostream* os) {
    *os << c.name;
}

const QString occurrencesCap = QStringLiteral("event occurrences capped kept=100 uid=");
const QString ruleCap = QStringLiteral("reason=\"more than 50000 occurrences before it\"");
const QString readCap = QStringLiteral("calendar expansion capped steps=100000 uid=");
const QString costlyRule = QStringLiteral("reason=\"too costly to expand\"");

const FloodCase floodCases[] = {
    // The walk stops at the rule's cap; what it reached of the day is cut at 100.
    {"secondly",
     event("s", "DTSTART:20260302T080000Z\r\nDTEND:20260302T080001Z\r\nRRULE:FREQ=SECONDLY\r\n"),
     limits::occurrencesPerEvent, ruleCap},
    {"minutely",
     event("m", "DTSTART:20260301T000000Z\r\nDTEND:20260301T000100Z\r\nRRULE:FREQ=MINUTELY\r\n"),
     limits::occurrencesPerEvent, occurrencesCap},
    {"every_five_minutes",
     event("m5", "DTSTART:20260301T000000Z\r\nDTEND:20260301T002500Z\r\n"
                 "RRULE:FREQ=MINUTELY;INTERVAL=5\r\n"),
     limits::occurrencesPerEvent, occurrencesCap},
    {"centuries_long_daily",
     event("l", "DTSTART:19000101T090000Z\r\nDTEND:23000101T090000Z\r\nRRULE:FREQ=DAILY\r\n"),
     limits::occurrencesPerEvent, occurrencesCap},
    // One occurrence each today, however far back the series begins.
    {"year_one_daily_series",
     repeated(99, "DTSTART:00010101T090000\r\nDTEND:00010101T093000\r\nRRULE:FREQ=DAILY\r\n"),
     99,
     {}},
    // Each rule stays within its own cap, but the read as a whole stops at its budget.
    {"many_minutely_rules",
     repeated(60, "DTSTART:20260301T000000Z\r\nDTEND:20260301T000100Z\r\nRRULE:FREQ=MINUTELY\r\n"),
     -1, readCap},
    // libical would walk every second between occurrences, for a day or a year.
    {"secondly_at_one_hour",
     repeated(40, "DTSTART:20260228T000000Z\r\nDTEND:20260228T000001Z\r\n"
                  "RRULE:FREQ=SECONDLY;BYHOUR=23\r\n"),
     0, costlyRule},
    {"secondly_in_february",
     event("f", "DTSTART:20260302T080000Z\r\nDTEND:20260302T080001Z\r\n"
                "RRULE:FREQ=SECONDLY;BYMONTH=2\r\n"),
     1, costlyRule},
};

class IcsRuleFloods : public ::testing::TestWithParam<FloodCase> {
protected:
    QTemporaryDir folder;
    std::shared_ptr<DebugLogService> logger = std::make_shared<DebugLogService>(folder.path());
    IcsWindow window = berlinDay(2026, 3, 2);
};

TEST_P(IcsRuleFloods, areCutByTheirCapsAndLoggedOnce) {
    const QString path = folder.filePath("flood.ics");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(calendarOf(GetParam().events));
    file.close();
    IcsCalendarEventStore store([path] { return QStringList{path}; }, berlinZone(),
                                std::make_shared<SettableDateProvider>(), logger);
    {
        const auto events = QCoro::waitFor(store.events(window.start, window.end));
        ASSERT_TRUE(events);
        if (GetParam().expectedEvents >= 0)
            EXPECT_EQ(events->size(), GetParam().expectedEvents);
        else
            EXPECT_LE(events->size(), 60 * limits::occurrencesPerEvent);
    }
    const QString log = logger->latestLines().join('\n');
    if (GetParam().capLine.isEmpty())
        EXPECT_FALSE(log.contains("capped")) << log.toStdString();
    else
        EXPECT_EQ(log.count(GetParam().capLine), 1) << log.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rules, IcsRuleFloods, ::testing::ValuesIn(floodCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
