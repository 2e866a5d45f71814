// Compares, day by day, the events read from a corpus of real-world calendars (the test
// suites of other iCalendar projects, kept beside the clone in ../shared/peer-corpus) with an
// independent expander, python3-recurring-ical-events. Three fortnights per file: from its
// earliest event, a year later, and a fixed present day. Skipped where the corpus or the
// expander is missing.
#include "CalendarFixture.h"

#include "calendar/ics/IcsCalendarReader.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace tavrin {
namespace {

using namespace test;

// Given to the script as its second argument and used again in ourExpansion, so both sides file
// events over the same days.
constexpr int spanDays = 14;
// A fixed date instead of today's keeps the windows the same whenever the test runs.
const QDate presentDay(2026, 3, 2);

// Prints, per calendar, "W<TAB>file<TAB>first day" for each fortnight and
// "E<TAB>file<TAB>day<TAB>title<TAB>start<TAB>end" for each event on each of its days, or
// "X<TAB>file<TAB>reason" when the expander cannot read the file (or not within half a
// second of processor time, which keeps the count independent of the machine's load) or
// the file holds no VCALENDAR. Cancelled events
// are no events. Floating times and dates are in Europe/Berlin.
constexpr const char* expanderScript = R"(
import datetime, os, signal, sys
import icalendar, recurring_ical_events
from icalendar.timezone_cache import _timezone_cache
from zoneinfo import ZoneInfo
zone = ZoneInfo("Europe/Berlin")
folder, span, present = sys.argv[1], int(sys.argv[2]), datetime.date.fromisoformat(sys.argv[3])
shard, shards = int(sys.argv[4]), int(sys.argv[5])
def expire(*_):
    raise TimeoutError("took too long")
signal.signal(signal.SIGPROF, expire)
def instant(value):
    if not isinstance(value, datetime.datetime):
        value = datetime.datetime(value.year, value.month, value.day)
    if value.tzinfo is None:
        value = value.replace(tzinfo=zone)
    return value.astimezone(datetime.timezone.utc)
def text(value):
    value = "" if value is None else str(value).strip()
    return value.replace("\\", "").replace("\r", "").replace("\n", "\\n").replace("\t", "\\t")
def midnight(day):
    return datetime.datetime(day.year, day.month, day.day, tzinfo=zone)
def stamp(value):
    return value.strftime("%Y-%m-%dT%H:%M:%S.000Z")
def end_of(event, begin):
    dated = not isinstance(event["DTSTART"].dt, datetime.datetime)
    if "DTEND" in event:
        finish = instant(event["DTEND"].dt)
    elif "DURATION" in event:
        finish = instant(event["DTSTART"].dt + event["DURATION"].dt)
    else:
        finish = begin
    # A date without an end lasts the day (the expander gives it no length).
    return begin + datetime.timedelta(days=1) if dated and finish == begin else finish
def lines_of(name):
    # icalendar resolves a TZID while parsing, from the VTIMEZONEs it has seen so far (also in
    # earlier files): each file on its own, read twice so that a VTIMEZONE after its events
    # counts too.
    _timezone_cache.clear()
    data = open(os.path.join(folder, name), "rb").read()
    icalendar.Calendar.from_ical(data)
    calendar = icalendar.Calendar.from_ical(data)
    if calendar.name != "VCALENDAR":
        raise ValueError("not a VCALENDAR")
    starts = [instant(e["DTSTART"].dt) for e in calendar.walk("VEVENT") if "DTSTART" in e]
    if not starts:
        return []
    first = min(starts).astimezone(zone).date()
    expander = recurring_ical_events.of(calendar)
    lines = []
    for begin_day in sorted({first, first + datetime.timedelta(days=365), present}):
        lines.append("W\t%s\t%s" % (name, begin_day.isoformat()))
        margin = datetime.timedelta(days=2)
        found = expander.between(midnight(begin_day - margin),
                                 midnight(begin_day + datetime.timedelta(days=span) + margin))
        for event in found:
            if str(event.get("STATUS", "")).upper() == "CANCELLED":
                continue
            begin = instant(event["DTSTART"].dt)
            finish = end_of(event, begin)
            for offset in range(span):
                day = begin_day + datetime.timedelta(days=offset)
                low, high = midnight(day), midnight(day + datetime.timedelta(days=1))
                if begin < high and (finish > low or begin >= low):
                    lines.append("E\t%s\t%s\t%s\t%s\t%s" % (name, day.isoformat(),
                                 text(event.get("SUMMARY")), stamp(begin), stamp(finish)))
    return lines
for index, name in enumerate(sorted(os.listdir(folder))):
    if not name.endswith(".ics") or index % shards != shard:
        continue
    signal.setitimer(signal.ITIMER_PROF, 0.5)
    try:
        lines = lines_of(name)
        signal.setitimer(signal.ITIMER_PROF, 0)
        if lines:
            print("\n".join(lines))
    except Exception as error:
        signal.setitimer(signal.ITIMER_PROF, 0)
        print("X\t%s\t%s" % (name, text(type(error).__name__)))
)";

// The files whose days are known to differ, and why our reading is the right one or the best
// that can be done. Any other difference fails the test.
const char* const expanderMisreadsZone =
    "a vendor-prefixed TZID (/softwarestudio.org/..., /mozilla.org/...): ours is that IANA zone, "
    "the expander reads it in the local zone";
const char* const unknownZone = "a TZID naming no zone, without VTIMEZONE: read in the local zone "
                                "and logged; the expander guesses another zone";
const char* const skippedAndLogged =
    "an unreadable or impossible value (DTEND, DURATION, UNTIL): the event is skipped and logged";
const char* const mixedDateTypes = "a DATE start with a DATE-TIME end (not allowed): an all-day "
                                   "event from the local midnight, no lesson either way";
const char* const dateExdate = "an EXDATE of VALUE=DATE on a timed series excludes that day; the "
                               "expander ignores it";

// Maps a corpus file's name to the reason its days differ. The test looks up only the name, so an
// entry covers the whole file, however many of its days differ.
const QMap<QString, QString> knownDifferences{
    {"haical__tests_examples_testdata_google_calendar_invalid_offset.ics", dateExdate},
    {"icaljs__samples_rdate_exdate.ics", dateExdate},
    {"ical4j__src_test_resources_samples_invalid_talios.ics", expanderMisreadsZone},
    {"ical4j__src_test_resources_samples_invalid_schedule-unstable.ics", expanderMisreadsZone},
    {"icalendar__src_icalendar_tests_calendars_issue_313_globally_unique_tzid.ics",
     expanderMisreadsZone},
    {"ical4j__src_test_resources_samples_invalid_phpicalendar_sample.ics",
     "the expander leaves out a monthly series in US/Eastern that falls on the day"},
    {"khal__tests_ics_event_dtr_no_tz_exdatez.ics", unknownZone},
    {"nodeical__test_fixtures_Office-2012-owa.ics",
     "Outlook display names as TZID, \"(UTC-05:00) Eastern Time\": read at the offset they "
     "name; the expander reads them in the local zone"},
    {"nodeical__test_fixtures_windows-quoted-tz-rrule.ics",
     "an Outlook display name as TZID: read at the offset it names; the expander takes the "
     "DTEND's zone"},
    {"khal__tests_ics_tz_windows_format.ics",
     "the calendar's own VTIMEZONE comes before the Windows meaning of its name, even where it "
     "contradicts the name"},
    {"ical4j__src_test_resources_samples_invalid_smallcluster.ics", skippedAndLogged},
    {"icalendar__src_icalendar_tests_calendars_invalid_duration.ics", skippedAndLogged},
    {"icsparser__tests_ical_issue-340.ics", skippedAndLogged},
    {"nodeical__test_fixtures_test_date_duration.ics", skippedAndLogged},
    {"nodeical__test_fixtures_bad_custom_ms_tz.ics", skippedAndLogged},
    {"nodeical__test_fixtures_bad_custom_ms_tz2.ics", skippedAndLogged},
    {"rie__recurring_ical_events_test_calendars_issue_201_mixed_datetime_and_date.ics",
     mixedDateTypes},
    {"rie__recurring_ical_events_test_calendars_issue_201_test_matrix.ics", mixedDateTypes},
    {"khal__tests_ics_event_dt_mixed_awareness.ics",
     "a DTEND with both TZID and Z: the Z (UTC) counts; the expander takes the TZID"},
    {"icalendar__src_icalendar_tests_calendars_issue_165_missing_event.ics",
     "BYDAY=MO, TU, WE (with spaces): libical reads the rule, the expander drops it"},
    {"icalnet__src_Ical.Net.CoreUnitTests_Calendars_Recurrence_HourlyUntil1.ics",
     "an UNTIL without a zone on a zoned start is in the start's zone; the expander reads UTC"},
    {"icalevents__test_test_data_cest.ics",
     "UNTIL is inclusive: the expander leaves out the occurrence at UNTIL"},
    {"nodeical__test_fixtures_biweekly-exdate-until.ics",
     "a UTC series in a calendar with X-WR-TIMEZONE stays at its UTC times; the expander moves "
     "UTC times into that zone too"},
    {"rie__recurring_ical_events_test_calendars_alarm_absolute_edited.ics",
     "the expander lists an edited occurrence twice"},
    {"nodeical__test_fixtures_recurrence-sequence.ics",
     "overrides whose RECURRENCE-ID names no occurrence are kept as events; the expander pairs "
     "them by date"},
    {"rie__recurring_ical_events_test_calendars_issue_75_range_parameter.ics",
     "RECURRENCE-ID;RANGE=THISANDFUTURE moves the later occurrences; the expander ignores RANGE"},
};

// TAVRIN_TEST_DATA_DIR has to be a string literal, as the rest of the path is joined to it at
// compile time. The Python processes get this folder as an argument too.
QString corpusFolder() {
    return QDir(QStringLiteral(TAVRIN_TEST_DATA_DIR "/../../../shared/peer-corpus")).absolutePath();
}

// Python ends with a non-zero code when the import fails, and waitForFinished returns false when
// the interpreter can't start or takes over 30 seconds. The exit status is tested first because
// the code means nothing after a crash.
bool expanderAvailable() {
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QStringLiteral("import recurring_ical_events")});
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

// The events of one file on one day, each "title start end", sorted.
using DayKey = std::pair<QString, QDate>;
using Days = QMap<DayKey, QStringList>;

// The expander's lines, sorted by kind. fortnights holds the first days of a file's windows and
// decides which files are read on our side. The script prints a file's lines only after the whole
// file succeeded, so a file lands in fortnights or in unreadable, not in both; one whose events
// have no DTSTART yields no line and lands in neither. days has no key for a day without events.
struct Independent {
    QMap<QString, QList<QDate>> fortnights;
    Days days;
    QStringList unreadable;
};

// The expander's lines, from one process per processor (up to four), each reading every n-th
// file.
QStringList independentLines() {
    // A process takes the files whose place in the sorted folder listing, divided by the number of
    // shards, leaves its own shard number: with four shards, places 1, 5 and 9 go to shard 1. As
    // the processes sort the same listing, a file goes to exactly one of them.
    const int shards = std::clamp(QThread::idealThreadCount(), 1, 4);
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int shard = 0; shard < shards; ++shard) {
        processes.push_back(std::make_unique<QProcess>());
        // After -c the script sees these as sys.argv[1] to sys.argv[5], so their order must match
        // the one it unpacks.
        processes.back()->start(QStringLiteral("/usr/bin/python3"),
                                {QStringLiteral("-c"), QString::fromUtf8(expanderScript),
                                 corpusFolder(), QString::number(spanDays),
                                 presentDay.toString(Qt::ISODate), QString::number(shard),
                                 QString::number(shards)});
    }
    QStringList lines;
    // Waiting begins only once all processes are started, so they run side by side; each wait
    // lasts up to four minutes. The order of the joined lines between processes doesn't matter,
    // because each line names its file.
    for (const auto& python : processes) {
        EXPECT_TRUE(python->waitForFinished(240000));
        // The script turns an exception in a file into an X line, so a non-zero code points to
        // trouble outside the files, such as a failed import.
        EXPECT_EQ(python->exitCode(), 0) << python->readAllStandardError().toStdString();
        lines += QString::fromUtf8(python->readAllStandardOutput())
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return lines;
}

Independent independentExpansion() {
    Independent found;
    for (const QString& line : independentLines()) {
        // Empty fields are kept, unlike empty lines: an event without a title gives E, file, day,
        // nothing, start and end, still six fields. Joining from the fourth field on then gives a
        // leading space before the start, just as ourExpansion builds its line from an empty
        // title. Tabs inside a title arrive escaped and can't shift the fields.
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields[0] == QLatin1String("W") && fields.size() == 3)
            found.fortnights[fields[1]].append(QDate::fromString(fields[2], Qt::ISODate));
        else if (fields[0] == QLatin1String("E") && fields.size() == 6)
            found.days[{fields[1], QDate::fromString(fields[2], Qt::ISODate)}].append(
                fields.mid(3).join(QLatin1Char(' ')));
        else if (fields[0] == QLatin1String("X"))
            found.unreadable.append(fields[1]);
    }
    return found;
}

// A title as both sides print it: trimmed, without backslashes (the expander keeps some of
// the escapes libical reads), line breaks and tabs escaped.
QString escaped(QString title) {
    // The order matters: backslashes go first, or the ones put in for line breaks and tabs would
    // be removed again. A title written as Maths\, part 1 becomes Maths, part 1. The script's
    // text() does the same to its titles, so a change to one has to be made in the other.
    return title.trimmed()
        .remove(QLatin1Char('\\'))
        .remove(QLatin1Char('\r'))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"));
}

// Our events of one file over its fortnights, one read per fortnight, filed by day; what the
// reads logged.
void ourExpansion(const QString& name, const QList<QDate>& fortnights, Days& days,
                  QStringList& warnings) {
    // The name comes from the expander's listing of the same folder. ASSERT leaves only this
    // function, so the test goes on with the next file.
    QFile file(QDir(corpusFolder()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const QByteArray text = file.readAll();
    // Two fortnights of one file can overlap, for instance when its earliest event lies within two
    // weeks of the present day. A shared day then gets its lines once per fortnight, and as the
    // script does the same, the lists still match.
    for (const QDate& first : fortnights) {
        const IcsWindow window = berlinDay(first.year(), first.month(), first.day());
        // Runs from the start of the first day to the start of the day after the last, both taken
        // from the calendar instead of adding 14 times 24 hours. A fortnight from 22 March 2026
        // contains the change to summer time on 29 March and so lasts 335 hours, not 336.
        const IcsWindow span{window.start,
                             berlinDay(first.addDays(spanDays).year(),
                                       first.addDays(spanDays).month(),
                                       first.addDays(spanDays).day())
                                 .start,
                             berlinZone()};
        const auto reading = IcsCalendarReader::read(text, span);
        // A failed read leaves its days without our events but keeps its error with the warnings,
        // so that the output for a disagreeing file can show the cause. The other fortnights are
        // still read.
        if (!reading) {
            warnings.append(reading.error());
            continue;
        }
        warnings.append(reading->warnings);
        for (const CalendarEventStore::Event& event : reading->events) {
            // Must have the same form as the joined fields of an E line, since the two are
            // compared as text.
            const QString line =
                QStringLiteral("%1 %2 %3")
                    .arg(escaped(event.title), event.start.toIso8601(), event.end.toIso8601());
            for (int offset = 0; offset < spanDays; ++offset) {
                const QDate day = first.addDays(offset);
                const IcsWindow one = berlinDay(day.year(), day.month(), day.day());
                // The same condition as the script's. An event from 23:00 to midnight belongs to
                // its first day only, since its end isn't after the start of the next; the second
                // alternative lets an event of no length at midnight count on the day it begins.
                const bool overlaps =
                    event.start < one.end && (event.end > one.start || event.start >= one.start);
                if (overlaps)
                    days[{name, day}].append(line);
            }
        }
    }
}

TEST(IcsPeerCorpusComparison, agreesWithRecurringIcalEventsDayByDay) {
    if (!QDir(corpusFolder()).exists())
        GTEST_SKIP() << "no peer corpus at " << corpusFolder().toStdString();
    if (!expanderAvailable())
        TAVRIN_SKIP_FOR_MISSING_TOOL("python3-recurring-ical-events is not installed");
    Independent theirs = independentExpansion();
    Days ours;
    QMap<QString, QStringList> warnings;
    // Reads only the files for which the expander gave fortnights, so a file it could not read has
    // no days on either side. warnings[file.key()] creates the file's list, which ourExpansion
    // fills through the reference.
    for (auto file = theirs.fortnights.cbegin(); file != theirs.fortnights.cend(); ++file)
        ourExpansion(file.key(), file.value(), ours, warnings[file.key()]);
    // The days of both sides together, so that one with events on one side only is compared with
    // an empty list. std::unique drops only neighbours, hence the sort before it.
    QList<DayKey> keys = theirs.days.keys() + ours.keys();
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    QMap<QString, int> disagreeingDays;
    for (const DayKey& key : keys) {
        // Both lists are sorted because the two sides may find a day's events in different orders.
        // Equal lines aren't merged, so an event that one side lists twice counts as a difference.
        QStringList mine = ours.value(key);
        QStringList other = theirs.days.value(key);
        mine.sort();
        other.sort();
        if (mine == other)
            continue;
        // True on the file's first differing day only: its warnings, without repeats and at most
        // four of them, are printed once above its days.
        if (++disagreeingDays[key.first] == 1) {
            QStringList logged = warnings.value(key.first);
            logged.removeDuplicates();
            std::cout << "logged for " << key.first.toStdString() << ": "
                      << logged.mid(0, 4).join(QLatin1String(" | ")).toStdString() << '\n';
        }
        std::cout << "disagreement " << key.first.toStdString() << ' '
                  << key.second.toString(Qt::ISODate).toStdString()
                  << "\n  ours:   " << mine.join(QLatin1String(" | ")).toStdString()
                  << "\n  theirs: " << other.join(QLatin1String(" | ")).toStdString() << '\n';
    }
    int disagreements = 0;
    for (int count : disagreeingDays)
        disagreements += count;
    // Days compared counts pairs of file and day with an event on at least one side; a day empty
    // on both isn't in keys.
    std::cout << "files compared " << theirs.fortnights.size() << ", unreadable by the expander "
              << theirs.unreadable.size() << ", days compared " << keys.size()
              << ", days disagreeing " << disagreements << " in " << disagreeingDays.size()
              << " files\n";
    // Gives each differing file one verdict. A capped read excuses it before the known differences
    // are looked at, and is recognised by the wording of the reader's warning, so the two texts
    // must stay in step. EXPECT lets the loop go on, and one run names the other unknown files
    // too.
    for (auto file = disagreeingDays.cbegin(); file != disagreeingDays.cend(); ++file) {
        // A series of many occurrences a day (hourly, minutely) keeps only the first
        // limits::occurrencesPerEvent of a fortnight's read, and says so; whether the expander
        // reads such a file within its time depends on the machine's load.
        if (!warnings.value(file.key())
                 .filter(QStringLiteral("event occurrences capped"))
                 .isEmpty()) {
            std::cout << "capped, as its read says: " << file.key().toStdString() << '\n';
            continue;
        }
        EXPECT_TRUE(knownDifferences.contains(file.key()))
            << file.key().toStdString() << ": " << file.value() << " days differ";
    }
    // Only prints, so an entry whose file has come to agree doesn't fail the test. A listed file
    // that wasn't compared, because the expander couldn't read it or it isn't in the corpus, is
    // printed here as well.
    for (auto known = knownDifferences.cbegin(); known != knownDifferences.cend(); ++known) {
        if (!disagreeingDays.contains(known.key()))
            std::cout << "agrees now: " << known.key().toStdString() << '\n';
    }
}

} // namespace
} // namespace tavrin
