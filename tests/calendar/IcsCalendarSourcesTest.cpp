/*
 * Exercises reading lessons from iCalendar files and folders, from the source list through the
 * event store to the lesson store, the log and the status board. The fixture's store asks for the
 * source list through a callback, so a test changes sources or window and reads again with the
 * same store, which is how caching and recovery are observed. Tests of the board build their own
 * store through the factory with a shared board in its options. The last test covers the text
 * filter that drops distant events and the check for complete calendar text.
 */
#include "CalendarFixture.h"

#include "calendar/ics/IcsTextPrefilter.h"
#include "calendar/sources/CalendarSourceLocations.h"
#include "model/SettableDateProvider.h"
#include "platform/calendar/CalendarStoreFactory.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tavrin {
namespace {

using namespace test;

QByteArray fixtureText(const QString& name) {
    QFile file(calendarFixture(name));
    // EXPECT is used because ASSERT returns without a value and so cannot compile in a function
    // that returns one.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Truncate lets a test overwrite a file with shorter text. The QFile destructor closes and flushes
// on return, so a later read or timestamp change sees the finished write. A failing ASSERT leaves
// this helper but not the calling test.
void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Declaration order matters here: logger is built from folder's path and store receives logger, so
// folder must come before logger and logger before store.
class IcsCalendarSourcesTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QStringList sources;
    std::shared_ptr<DebugLogService> logger = std::make_shared<DebugLogService>(folder.path());
    IcsWindow window = berlinDay(2026, 3, 2);
    // The lambda captures this and returns the current sources, so assigning to sources affects
    // the next call without rebuilding the store.
    std::shared_ptr<IcsCalendarEventStore> store = std::make_shared<IcsCalendarEventStore>(
        [this] { return sources; }, berlinZone(), std::make_shared<SettableDateProvider>(), logger);

    // Blocks until the store's coroutine finishes and reads whatever window holds at that moment.
    CalendarEventStore::EventsResult read() {
        return QCoro::waitFor(store->events(window.start, window.end));
    }
    // Performs a new read on each call, which matters where log lines are counted. A failed read
    // gives an empty list, just like a day without events, so tests of failure use read() instead.
    QStringList titles() {
        QStringList found;
        for (const auto& event : read().value_or(QList<CalendarEventStore::Event>{}))
            found.append(event.title);
        return found;
    }
    QString log() const { return logger->latestLines().join(QLatin1Char('\n')); }
    QString path(const QString& name) const { return folder.filePath(name); }
};

TEST_F(IcsCalendarSourcesTest, noSourceMeansAccessNotDeterminedAndAskingSaysToAddOne) {
    using Status = CalendarEventStore::AuthorizationStatus;
    EXPECT_EQ(store->authorizationStatus(), Status::notDetermined);
    const auto access = QCoro::waitFor(store->requestFullAccess());
    ASSERT_FALSE(access);
    EXPECT_EQ(access.error().kind(), Error::Kind::noCalendar);
    EXPECT_EQ(access.error().localizedDescription(), IcsCalendarEventStore::noCalendarMessage);
    // The date provider is fixed at window.start, so the lesson store's today is the same day as
    // the fixture's window.
    CalendarLessonStore lessons(store, std::make_shared<SettableDateProvider>(window.start),
                                CalendarLessonParser(PlatformProfile::defaults()), berlinZone(),
                                logger);
    // The lesson store must pass on the very error that the access request gave, not one of its
    // own.
    EXPECT_EQ(QCoro::waitFor(lessons.lessonsForToday()).error(), access.error());
    // Adding a source is enough to move the existing store from notDetermined to fullAccess;
    // neither store is rebuilt.
    sources = {calendarFixture("weekly.ics")};
    EXPECT_EQ(store->authorizationStatus(), Status::fullAccess);
    EXPECT_EQ(QCoro::waitFor(lessons.lessonsForToday())->size(), 1);
}

TEST_F(IcsCalendarSourcesTest, skipsUnreadableSourcesAndKeepsTheOthers) {
    // Three sources that fail come before two that read, so an early failure must not stop the
    // loop over the rest.
    sources = {path("missing.ics"), calendarFixture("not_calendar.ics"),
               calendarFixture("truncated.ics"), calendarFixture("weekly.ics"),
               calendarFixture("utc_floating.ics")};
    EXPECT_EQ(titles(), (QStringList{"Zoom - Anna (CN)", "Ida", "Jon"}));
    const QString lines = log();
    EXPECT_TRUE(lines.contains("calendar source skipped source=\"" + path("missing.ics") +
                               "\" reason=\"file not found\""));
    EXPECT_TRUE(lines.contains("not_calendar.ics\" reason=\"not complete iCalendar data\""));
    EXPECT_TRUE(lines.contains("truncated.ics\" reason=\"not complete iCalendar data\""));
}

TEST_F(IcsCalendarSourcesTest, anEventsTextCannotForgeLogFields) {
    // The event has no DTSTART, so it is skipped and its UID reaches the log. The UID holds a
    // quote, an imitation reason field and the bytes E2 80 AE, which are U+202E, a character that
    // reverses the display order of text. The hex escape ends at g because g is not a hex digit.
    writeFile(path("forged.ics"), "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\n"
                                  "BEGIN:VEVENT\r\nUID:x\" reason=\"all fine\xE2\x80\xAEgpj.exe\r\n"
                                  "SUMMARY:Zoom - Anna\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    sources = {path("forged.ics")};
    read();
    EXPECT_TRUE(logger->latestLines().last().endsWith(
        "event skipped uid=\"x\\\" reason=\\\"all fine\\u202egpj.exe\" "
        "reason=\"no valid DTSTART\""))
        << log().toStdString();
}

TEST_F(IcsCalendarSourcesTest, failsNamingTheFirstSourceWhenNoneReads) {
    // Both sources fail for different reasons, and the error must carry the path and reason of the
    // first. With one readable source in the list the read would succeed, as the test of skipped
    // sources shows.
    sources = {path("missing.ics"), calendarFixture("not_calendar.ics")};
    const auto result = read();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().localizedDescription(),
              "Could not read the calendar " + path("missing.ics") + ": file not found.");
}

TEST_F(IcsCalendarSourcesTest, rereadsOnlyChangedFilesAndKeepsTheLastGoodCopy) {
    const QString file = path("lessons.ics");
    const QByteArray good = fixtureText("weekly.ics");
    writeFile(file, good);
    sources = {file};
    EXPECT_EQ(titles(), QStringList{"Zoom - Anna (CN)"});

    // Same size and modification time put back: the write is still seen (the change time
    // moved, and a file written this recently is read again anyway).
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
    // Anna and Nina have four letters each, so the replacement leaves the file size unchanged.
    QByteArray sameSize = good;
    sameSize.replace("Anna", "Nina");
    writeFile(file, sameSize);
    // utimensat takes the access time first and the modification time second. It cannot set the
    // change time, which moves to the present.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    EXPECT_EQ(titles(), QStringList{"Zoom - Nina (CN)"});

    // A write cut short keeps the last good copy, and says so once.
    writeFile(file, good.left(good.size() / 2));
    // The fallback is the Nina version, the latest that parsed, not the first one read. The second
    // call meets the same broken file and must not log again, so the count stays at one over both
    // reads.
    EXPECT_EQ(titles(), QStringList{"Zoom - Nina (CN)"});
    EXPECT_EQ(titles(), QStringList{"Zoom - Nina (CN)"});
    EXPECT_EQ(log().count("kept=last-good-copy"), 1);

    // The longer name changes the size as well, and a complete file must replace the kept copy
    // after a failure.
    QByteArray changed = good;
    changed.replace("Anna", "Ulla Maria");
    writeFile(file, changed);
    EXPECT_EQ(titles(), QStringList{"Zoom - Ulla Maria (CN)"});

    // A new day reads the same copy for the new window.
    window = berlinDay(2026, 3, 9);
    ASSERT_TRUE(read());
    // The file was not rewritten, so the weekly series has to be expanded anew for 9 March, giving
    // 09:00 Berlin time.
    EXPECT_EQ(read()->front().start, at(2026, 3, 9, 9, 0, 0, berlinZone()));
}

TEST_F(IcsCalendarSourcesTest, readsFolderFilesInNameOrderAndSkipsBadOnes) {
    const QString vdir = path("vdir");
    ASSERT_TRUE(QDir().mkpath(vdir));
    // z.ics is copied before a.ics, yet the title from a.ics is expected first, so the order of
    // creation must not show. notes.txt also receives calendar text, but its name does not end in
    // .ics and no title from it is expected.
    QFile::copy(calendarFixture("utc_floating.ics"), vdir + "/z.ics");
    QFile::copy(calendarFixture("weekly.ics"), vdir + "/a.ics");
    QFile::copy(calendarFixture("truncated.ics"), vdir + "/m.ics");
    QFile::copy(calendarFixture("midnight.ics"), vdir + "/notes.txt");
    sources = {vdir};
    EXPECT_EQ(titles(), (QStringList{"Zoom - Anna (CN)", "Ida", "Jon"}));
    EXPECT_TRUE(log().contains("calendar file unreadable path=\"" + vdir + "/m.ics\""));
    QFile::remove(vdir + "/a.ics");
    EXPECT_EQ(titles(), (QStringList{"Ida", "Jon"}));
    // m.ics is still broken on the second read, but an unchanged bad file is reported once, even
    // though the folder's contents changed.
    EXPECT_EQ(log().count("calendar file unreadable"), 1);

    // The trailing slash marks a folder that does not exist. As the sole source, it makes the
    // whole read fail instead of giving an empty day.
    sources = {path("no-such-folder") + "/"};
    EXPECT_FALSE(read());
}

TEST_F(IcsCalendarSourcesTest, theStatusBoardShowsEverySourceOfTheLastRead) {
    // The test writes below XDG_DATA_HOME and XDG_CONFIG_HOME, so both must name writable folders.
    // The shared id c3d4 links the calendar folder to its .source file, from which DisplayName
    // becomes the name on the board.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString local = data + "/evolution/calendar/c3d4/calendar.ics";
    ASSERT_TRUE(QDir().mkpath(data + "/evolution/calendar/c3d4"));
    writeFile(local, fixtureText("override.ics"));
    const QString sourcesFolder = qEnvironmentVariable("XDG_CONFIG_HOME") + "/evolution/sources";
    ASSERT_TRUE(QDir().mkpath(sourcesFolder));
    writeFile(sourcesFolder + "/c3d4.source", "[Data Source]\nDisplayName=Lessons at school\n");
    const QString vdir = path("lessons");
    ASSERT_TRUE(QDir().mkpath(vdir));
    writeFile(vdir + "/a.ics", fixtureText("weekly.ics"));

    const auto board = std::make_shared<CalendarSourceStatusBoard>();
    IcsCalendarEventStore::Options options;
    options.statusBoard = board;
    // The factory's store names the local calendars the desktop keeps.
    const auto store = CalendarStoreFactory::create(
        [this] { return sources; }, berlinZone(), std::make_shared<SettableDateProvider>(), logger,
        options, CalendarStoreFactory::FolderWatching::none);
    // The local store hides the fixture's member of the same name, which has no board attached.
    IcsCalendarEventStore& observed = *store;
    int notifications = 0;
    QObject::connect(board.get(), &CalendarSourceStatusBoard::changed, [&] { ++notifications; });
    sources = {calendarFixture("weekly.ics"), path("missing.ics"), vdir + "/", local};
    ASSERT_TRUE(QCoro::waitFor(observed.events(window.start, window.end)));
    // Four sources give one notification, so the board changes once for a whole read and not once
    // per source.
    EXPECT_EQ(notifications, 1);

    using Kind = CalendarSourceStatus::Kind;
    const QList<CalendarSourceStatus>& found = board->statuses();
    ASSERT_EQ(found.size(), 4);
    EXPECT_EQ(found[0].kind, Kind::file);
    EXPECT_EQ(found[0].name, QStringLiteral("weekly.ics"));
    EXPECT_EQ(found[0].eventCount, 1);
    EXPECT_TRUE(found[0].failure.isEmpty());
    EXPECT_EQ(found[1].kind, Kind::file);
    // The count is absent, not zero, for a source that failed, which keeps it apart from a
    // calendar without events.
    EXPECT_FALSE(found[1].eventCount);
    EXPECT_EQ(found[1].failure, QStringLiteral("file not found"));
    EXPECT_EQ(found[2].kind, Kind::folder);
    // The source was given with a trailing slash, which must not leave the name empty.
    EXPECT_EQ(found[2].name, QStringLiteral("lessons"));
    EXPECT_EQ(found[2].eventCount, 1);
    EXPECT_EQ(found[3].kind, Kind::local);
    EXPECT_EQ(found[3].name, QStringLiteral("Lessons at school"));
    EXPECT_FALSE(found[3].lastFetched);
    // Lookup uses the location exactly as it stood in sources.
    EXPECT_EQ(board->status(path("missing.ics")), found[1]);

    // A read that fails as a whole still updates the board: its one entry replaces the previous
    // four and a second notification follows.
    sources = {path("missing.ics")};
    EXPECT_FALSE(QCoro::waitFor(observed.events(window.start, window.end)));
    ASSERT_EQ(board->statuses().size(), 1);
    EXPECT_EQ(notifications, 2);
}

// A calendar switched off for lessons, whatever its kind, is not read at all: it is listed on
// the board as not used. Each event read names its calendar, and the lesson store counts each
// calendar's lessons onto the board.
TEST_F(IcsCalendarSourcesTest, aCalendarSwitchedOffIsNotReadAndEachReadOneCountsItsLessons) {
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString local = data + "/evolution/calendar/family/calendar.ics";
    ASSERT_TRUE(QDir().mkpath(data + "/evolution/calendar/family"));
    writeFile(local, fixtureText("weekly.ics"));
    const QString vdir = path("family-folder");
    ASSERT_TRUE(QDir().mkpath(vdir));
    writeFile(vdir + "/a.ics", fixtureText("weekly.ics"));
    QStringList off;
    const auto board = std::make_shared<CalendarSourceStatusBoard>();
    IcsCalendarEventStore::Options options;
    options.statusBoard = board;
    // off is captured by reference, so the changes made to it below count at the next read. It
    // must outlive the store that holds this callback.
    options.usedForLessons = [&off](const QString& location) { return !off.contains(location); };
    const auto observed = CalendarStoreFactory::create(
        [this] { return sources; }, berlinZone(), std::make_shared<SettableDateProvider>(), logger,
        options, CalendarStoreFactory::FolderWatching::none);
    // The board goes to both stores: the event store lists the sources and the lesson store adds
    // the lesson counts, so both need the same object.
    CalendarLessonStore lessons(observed, std::make_shared<SettableDateProvider>(window.start),
                                CalendarLessonParser(PlatformProfile::defaults()), berlinZone(),
                                logger, board);
    const QString floating = calendarFixture("utc_floating.ics");
    sources = {floating, vdir, local, path("gone.ics")};
    // gone.ics does not exist, which shows that a calendar switched off is not even looked for: it
    // must neither fail nor appear in the log.
    off = {vdir, local, path("gone.ics")};

    const auto found = QCoro::waitFor(lessons.readToday());
    ASSERT_TRUE(found) << found.error().localizedDescription().toStdString();
    QStringList titles;
    for (const auto& explained : found->events) {
        titles.append(explained.event.title);
        EXPECT_EQ(explained.event.calendar, floating);
    }
    EXPECT_EQ(titles, (QStringList{"Ida", "Jon"}));
    using State = CalendarSourceStatus::State;
    const QList<CalendarSourceStatus>& statuses = board->statuses();
    ASSERT_EQ(statuses.size(), 4);
    EXPECT_EQ(statuses[0].state(), State::ok);
    EXPECT_EQ(statuses[0].lessonCount, 2);
    // Index 0 is the one calendar left on, so the loop covers the three that are off. Their lesson
    // count must be absent, since zero would claim that they had been read.
    for (qsizetype i = 1; i < 4; ++i) {
        EXPECT_FALSE(statuses[i].usedForLessons) << i;
        EXPECT_EQ(statuses[i].state(), State::notReadYet) << i;
        EXPECT_FALSE(statuses[i].failed()) << i;
        EXPECT_FALSE(statuses[i].lessonCount) << i;
    }
    // The kind is still worked out for a calendar that is not read.
    EXPECT_EQ(statuses[2].kind, CalendarSourceStatus::Kind::local);
    EXPECT_FALSE(log().contains("gone.ics")) << log().toStdString();

    // Switched on again: read at the next load, with its own count.
    off.clear();
    const auto again = QCoro::waitFor(lessons.readToday());
    ASSERT_TRUE(again);
    // Two lessons come from utc_floating.ics and one from each of the two copies of weekly.ics, 2
    // + 1 + 1 = 4, so the same event in two calendars is counted twice. gone.ics now fails without
    // spoiling the load.
    EXPECT_EQ(again->lessons.size(), 4);
    EXPECT_EQ(board->status(vdir)->lessonCount, 1);
    EXPECT_EQ(board->status(local)->lessonCount, 1);
    EXPECT_TRUE(board->status(path("gone.ics"))->failed());
}

TEST(IcsTextPrefilter, dropsOnlySingleEventsFarFromTheDays) {
    const auto event = [](const char* uid, const char* lines) {
        return QByteArray("BEGIN:VEVENT\r\nUID:") + uid + "\r\n" + lines + "END:VEVENT\r\n";
    };
    // For 2 March the kept range is 28 February to 4 March. An event ending on 28 February stays
    // and one ending on 27 February goes, as does one starting on 10 March. Events with RRULE,
    // RDATE, RECURRENCE-ID or DURATION stay whatever their DTSTART, because that date alone does
    // not tell which days they affect. The folded start reads 20 February once joined, but is kept
    // as well.
    const QByteArray text =
        QByteArray("BEGIN:VCALENDAR\r\n") +
        event("far", "DTSTART:20260310T090000Z\r\nDTEND:20260310T100000Z\r\n") +
        event("near", "DTSTART:20260303T090000Z\r\nDTEND:20260303T100000Z\r\n") +
        event("long", "DTSTART;VALUE=DATE:20260101\r\nDTEND;VALUE=DATE:20260401\r\n") +
        event("series", "DTSTART:20200101T090000Z\r\nRRULE:FREQ=DAILY\r\n") +
        event("moved", "DTSTART:20250101T090000Z\r\nRECURRENCE-ID:20250101T090000Z\r\n") +
        event("extra", "DTSTART:20200101T090000Z\r\nRDATE:20260302T090000Z\r\n") +
        event("duration", "DTSTART:20260220T090000Z\r\nDURATION:P30D\r\n") +
        event("folded", "DTSTART;TZID=Europe/Berlin:2026\r\n 0220T090000\r\n") +
        event("margin", "DTSTART:20260227T090000Z\r\nDTEND:20260228T100000Z\r\n") +
        event("past", "DTSTART:20260226T090000Z\r\nDTEND:20260227T100000Z\r\n") +
        "END:VCALENDAR\r\n";
    const QByteArray kept =
        IcsTextPrefilter::withoutDistantEvents(text, QDate(2026, 3, 2), QDate(2026, 3, 2));
    QStringList uids;
    for (const char* uid : {"far", "near", "long", "series", "moved", "extra", "duration", "folded",
                            "margin", "past"}) {
        // The closing line break makes the match cover the whole UID, not just its beginning.
        if (kept.contains(QByteArray("UID:") + uid + "\r\n"))
            uids.append(uid);
    }
    // Two days either side are kept: a zone far from the viewer's writes other dates.
    EXPECT_EQ(uids, (QStringList{"near", "long", "series", "moved", "extra", "duration", "folded",
                                 "margin"}));
    EXPECT_TRUE(kept.startsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(kept.endsWith("END:VCALENDAR\r\n"));
    EXPECT_TRUE(IcsTextPrefilter::looksComplete(text));
    // Cutting five bytes leaves END:VCALEN, so the closing line is no longer whole.
    EXPECT_FALSE(IcsTextPrefilter::looksComplete(text.left(text.size() - 5)));
    // mid(17) drops the 15 characters of BEGIN:VCALENDAR and its line break, so the replacement
    // tests a leading space and mixed case, along with extra text after the end.
    EXPECT_TRUE(IcsTextPrefilter::looksComplete(" begin:vCalendar\r\n" + text.mid(17) + "trailer"));
    // An event without a surrounding VCALENDAR also counts as complete, provided that its own end
    // line is whole and names the same component as the beginning.
    const QByteArray bare = "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20260302T090000Z\r\nEND:VEVENT\r\n";
    EXPECT_TRUE(IcsTextPrefilter::looksComplete(bare));
    EXPECT_FALSE(IcsTextPrefilter::looksComplete(bare.left(bare.size() - 5)));
    EXPECT_FALSE(IcsTextPrefilter::looksComplete("BEGIN:VTODO\r\nEND:VEVENT\r\n"));

    // A zone claiming an offset of more than a day keeps everything.
    const QByteArray odd = text + "BEGIN:VTIMEZONE\r\nTZID:Odd\r\nBEGIN:STANDARD\r\n"
                                  "TZOFFSETFROM:+5328\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n";
    EXPECT_EQ(IcsTextPrefilter::withoutDistantEvents(odd, QDate(2026, 3, 2), QDate(2026, 3, 2)),
              odd);
}

} // namespace
} // namespace tavrin
