// Checks the expansion against an independent expander, python3-recurring-ical-events, over
// several weeks of days. Skipped where Debian's module is not installed.
#include "CalendarFixture.h"

#include "model/SettableDateProvider.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

// Takes the file, the first day and the number of days as arguments. Each day runs from one Berlin
// midnight to the next, not for a fixed 24 hours. A printed line must match, character for
// character, what ourExpansion builds from the day and describe(), down to the literal ".000Z".
constexpr const char* expanderScript = R"(
import datetime, sys
import icalendar, recurring_ical_events
from zoneinfo import ZoneInfo
zone = ZoneInfo("Europe/Berlin")
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], "rb").read())
first = datetime.date.fromisoformat(sys.argv[2])
def utc(value):
    return value.astimezone(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%S.000Z")
for offset in range(int(sys.argv[3])):
    day = first + datetime.timedelta(days=offset)
    following = day + datetime.timedelta(days=1)
    start = datetime.datetime(day.year, day.month, day.day, tzinfo=zone)
    end = datetime.datetime(following.year, following.month, following.day, tzinfo=zone)
    for event in recurring_ical_events.of(calendar).between(start, end):
        begin = event["DTSTART"].dt
        finish = event["DTEND"].dt if "DTEND" in event else begin + event["DURATION"].dt
        print(day.isoformat(), str(event.get("SUMMARY")), utc(begin), utc(finish))
)";

// A fixture added here needs an event within the compared days, since an empty expansion fails the
// test. An all-day event there would stop the script, as a Python date has no astimezone.
const char* const comparedFixtures[] = {"weekly.ics",      "exdate.ics",       "override.ics",
                                        "tz_embedded.ics", "tz_windows.ics",   "tz_iana.ics",
                                        "until.ics",       "long_series.ics",  "duration.ics",
                                        "midnight.ics",    "utc_floating.ics", "count.ics"};

// With 30 days the last one compared is 21 March 2026, before Berlin changes to summer time on the
// 29th.
const QDate firstDay(2026, 2, 20);
constexpr int dayCount = 30;

bool expanderAvailable() {
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QStringLiteral("import recurring_ical_events")});
    // The exit status is checked before the code, which means nothing after a crash. If Python
    // cannot be started, waitForFinished gives false.
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

QStringList independentExpansion(const QString& fixture) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(expanderScript), fixture,
                  firstDay.toString(Qt::ISODate), QString::number(dayCount)});
    // EXPECT rather than ASSERT, here and in ourExpansion: a fatal assertion returns without a
    // value, which a function giving a list cannot do.
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    QStringList lines = QString::fromUtf8(python.readAllStandardOutput())
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

QStringList ourExpansion(const QString& fixture) {
    // Declared before the store so that it is destroyed after it, and the log's folder outlasts
    // its user.
    QTemporaryDir logFolder;
    IcsCalendarEventStore store([&] { return QStringList{fixture}; }, berlinZone(),
                                std::make_shared<SettableDateProvider>(),
                                std::make_shared<DebugLogService>(logFolder.path()));
    QStringList lines;
    for (int offset = 0; offset < dayCount; ++offset) {
        const QDate day = firstDay.addDays(offset);
        const IcsWindow window = berlinDay(day.year(), day.month(), day.day());
        // Blocks until the coroutine is done. One query is made per day, just as the script asks
        // day by day, so an event touching two days is listed under both.
        const auto events = QCoro::waitFor(store.events(window.start, window.end));
        EXPECT_TRUE(events);
        for (const QString& line : describe(events.value_or(QList<CalendarEventStore::Event>{})))
            lines.append(day.toString(Qt::ISODate) + QLatin1Char(' ') + line);
    }
    // Both sides are sorted because the two expanders need not list a day's events in the same
    // order.
    lines.sort();
    return lines;
}

TEST(IcsExpansionComparison, agreesWithRecurringIcalEvents) {
    if (!expanderAvailable())
        TAVRIN_SKIP_FOR_MISSING_TOOL("python3-recurring-ical-events is not installed");
    for (const char* name : comparedFixtures) {
        SCOPED_TRACE(name);
        const QString fixture = calendarFixture(QString::fromUtf8(name));
        const QStringList ours = ourExpansion(fixture);
        // Without this, two empty lists would count as agreement.
        EXPECT_FALSE(ours.isEmpty());
        EXPECT_EQ(ours, independentExpansion(fixture));
    }
}

} // namespace
} // namespace tavrin
