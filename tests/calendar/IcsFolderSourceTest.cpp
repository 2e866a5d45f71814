#include "CalendarFixture.h"

#include "calendar/ics/IcsCalendarReader.h"
#include "calendar/sources/IcsFolderSource.h"
#include "model/AppIdentity.h"
#include "platform/calendar/CalendarStoreFactory.h"
#include "sources/OutsideInputLimits.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tavrin {
namespace {

using namespace test;

QByteArray calendarText(const QByteArray& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrin tests//EN\r\n" + events +
           "END:VCALENDAR\r\n";
}

QByteArray event(const QByteArray& uid, const QByteArray& title, const QByteArray& start,
                 const QByteArray& end, const QByteArray& extra = {}) {
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20200101T000000Z\r\nSUMMARY:" + title +
           "\r\nDTSTART;TZID=Europe/Berlin:" + start + "\r\nDTEND;TZID=Europe/Berlin:" + end +
           "\r\n" + extra + "END:VEVENT\r\n";
}

void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Files stamped an hour before this clock count as settled: what the index says of them is
// trusted while their stamps stay the same.
qint64 anHourAhead() {
    return IcsFileStamp::systemClock() + qint64(3600) * 1000000000;
}

class IcsFolderSourceTest;

struct FolderCase {
    const char* name;
    std::function<void(IcsFolderSourceTest&)> change;
    // Whether a fresh reader can tell the change only by the file's age (a rewrite of the same
    // size with its modification time put back): it then needs the real clock.
    bool onlyTheRealClockTells = false;
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class IcsFolderSourceTest : public ::testing::TestWithParam<std::tuple<FolderCase, bool>> {
public:
    QTemporaryDir root;
    QString vdir = root.filePath("vdir");
    QString indexFolder = root.filePath("cache/folders");
    IcsWindow window = berlinDay(2026, 3, 2);
    QStringList logLines;

    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(vdir));
        write("a.ics", event("a", "Zoom - Anna", "20260302T090000", "20260302T093000"));
        write("b.ics", event("b", "Zoom - Ben", "20220110T090000", "20220110T093000"));
        write("c.ics", event("c", "Zoom - Cleo", "20260303T100000", "20260303T103000"));
        write("d.ics", event("d", "Dora", "20250106T110000", "20250106T114500",
                             "RRULE:FREQ=WEEKLY;BYDAY=MO\r\n"));
        write("e.ics", event("e", "Zoom - Emil", "20260302T150000", "20260302T153000"));
    }

    void write(const QString& name, const QByteArray& events) {
        writeFile(vdir + '/' + name, calendarText(events));
    }

    IcsFileStamp::Clock clock() const {
        if (std::get<1>(GetParam()))
            return anHourAhead;
        return IcsFileStamp::systemClock;
    }

    std::unique_ptr<IcsFolderSource> makeSource() {
        return std::make_unique<IcsFolderSource>(
            vdir, indexFolder, [this](const QString& line) { logLines.append(line); }, clock(),
            CalendarStoreFactory::folderWatch());
    }

    // Every file read in full, in name order: what the folder must give.
    QStringList fullRead() const {
        QList<CalendarEventStore::Event> events;
        QStringList names = QDir(vdir).entryList({"*.ics"}, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            QFile file(vdir + '/' + name);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            if (auto reading = IcsCalendarReader::read(file.readAll(), window))
                events.append(reading->events);
        }
        return describe(events);
    }

    static QStringList titlesOf(const IcsSource::Result& result) {
        return result ? describe(*result) : QStringList{"failed: " + result.error()};
    }

    QString indexPath() const {
        return IcsFolderIndex::pathFor(indexFolder, QFileInfo(vdir).absoluteFilePath());
    }
};

// clang-format off
const FolderCase folderCases[] = {
    {"file_added", [](IcsFolderSourceTest& t) {
        t.write("f.ics", event("f", "Zoom - Fay", "20260302T170000", "20260302T173000")); }},
    {"file_removed", [](IcsFolderSourceTest& t) { QFile::remove(t.vdir + "/a.ics"); }},
    {"file_replaced_by_rename", [](IcsFolderSourceTest& t) {
        writeFile(t.root.filePath("new.ics"),
                  calendarText(event("a", "Zoom - Anya", "20260302T091500", "20260302T094500")));
        ASSERT_EQ(::rename(QFile::encodeName(t.root.filePath("new.ics")).constData(),
                           QFile::encodeName(t.vdir + "/a.ics").constData()), 0); }},
    {"file_renamed_within_the_folder", [](IcsFolderSourceTest& t) {
        ASSERT_TRUE(QFile::rename(t.vdir + "/a.ics", t.vdir + "/z.ics")); }},
    {"edited_in_place_within_the_same_second", [](IcsFolderSourceTest& t) {
        const QByteArray path = QFile::encodeName(t.vdir + "/e.ics");
        struct stat before {};
        ASSERT_EQ(::stat(path.constData(), &before), 0);
        t.write("e.ics", event("e", "Zoom - Emma", "20260302T160000", "20260302T163000"));
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0); }, true},
    {"far_past_series_that_reaches_today_added", [](IcsFolderSourceTest& t) {
        t.write("old.ics", event("old", "Zoom - Olga", "20120305T080000", "20120305T083000",
                                 "RRULE:FREQ=WEEKLY;BYDAY=MO\r\n")); }},
    {"broken_file_added_whose_last_dates_are_far_away", [](IcsFolderSourceTest& t) {
        // A VEVENT opened inside another: read one component at a time, not prefiltered.
        t.write("broken.ics", "BEGIN:VEVENT\r\nUID:g\r\nSUMMARY:Zoom - Greta\r\n"
                              "DTSTART;TZID=Europe/Berlin:20260302T130000\r\n"
                              "DTEND;TZID=Europe/Berlin:20260302T133000\r\n" +
                              event("h", "Zoom - Hans", "20200106T090000", "20200106T093000") +
                              "END:VEVENT\r\n"); }},
    {"far_away_event_moved_to_today", [](IcsFolderSourceTest& t) {
        t.write("b.ics", event("b", "Zoom - Ben", "20260302T120000", "20260302T123000")); }},
    {"index_deleted", [](IcsFolderSourceTest& t) { QFile::remove(t.indexPath()); }},
    {"index_truncated", [](IcsFolderSourceTest& t) {
        QFile index(t.indexPath());
        ASSERT_TRUE(index.open(QIODevice::ReadWrite));
        index.resize(index.size() / 2); }},
    {"index_garbage", [](IcsFolderSourceTest& t) {
        writeFile(t.indexPath(), QByteArray(4096, '\x5a')); }},
    {"index_of_another_folder", [](IcsFolderSourceTest& t) {
        ASSERT_TRUE(QFile::copy(t.indexPath(), t.indexPath() + ".copy"));
        QFile::remove(t.indexPath());
        IcsFolderIndex::Entries entries;
        entries.append({"a.ics", {{1, 2, 3, 4}, {20000101, 20000101}}, std::nullopt});
        ASSERT_TRUE(IcsFolderIndex::save(t.indexPath(), "/elsewhere", {entries, {}, {}})); }},
    {"cache_folder_unwritable", [](IcsFolderSourceTest& t) {
        QDir(t.root.filePath("cache")).removeRecursively();
        // A file where the folder should be: not even root can write the index.
        writeFile(t.root.filePath("cache"), "not a folder");
        t.write("a.ics", event("a", "Zoom - Anna", "20260302T100000", "20260302T103000")); }},
};
// clang-format on

TEST_P(IcsFolderSourceTest, givesWhatAFullReadGivesAfterTheChange) {
    const FolderCase& c = std::get<0>(GetParam());
    const auto running = makeSource();
    ASSERT_EQ(titlesOf(running->read(window)), fullRead());
    // Another process reading the folder through the index, before the change.
    ASSERT_EQ(titlesOf(makeSource()->read(window)), fullRead());

    c.change(*this);
    const QStringList expected = fullRead();
    EXPECT_EQ(titlesOf(running->read(window)), expected) << "the running reader";
    if (!c.onlyTheRealClockTells || !std::get<1>(GetParam())) {
        EXPECT_EQ(titlesOf(makeSource()->read(window)), expected) << "a new process";
    }
    // And the next day, from what was learnt today.
    window = berlinDay(2026, 3, 3);
    EXPECT_EQ(titlesOf(running->read(window)), fullRead()) << "the running reader, next day";
    EXPECT_EQ(titlesOf(makeSource()->read(window)), fullRead()) << "a new process, next day";
}

INSTANTIATE_TEST_SUITE_P(Changes, IcsFolderSourceTest,
                         ::testing::Combine(::testing::ValuesIn(folderCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_settled_files" : "_fresh_files");
                         });

// A calendar folder given as a symbolic link that is switched to another folder: the running
// reader reads the new folder, and then sees a file of it edited in place that only the watch
// tells (same size, times put back, settled files).
TEST(IcsFolderSource, followsALinkSwitchedToAnotherFolder) {
    QTemporaryDir root;
    for (const char* folder : {"first", "second"})
        ASSERT_TRUE(QDir().mkpath(root.filePath(folder)));
    writeFile(root.filePath("first/a.ics"),
              calendarText(event("a", "Zoom - Anna", "20260302T090000", "20260302T093000")));
    const QString edited = root.filePath("second/b.ics");
    writeFile(edited, calendarText(event("b", "Zoom - Ben", "20260302T100000", "20260302T103000")));
    const QString link = root.filePath("calendars");
    ASSERT_TRUE(QFile::link(root.filePath("first"), link));
    IcsFolderSource source(
        link, root.filePath("cache"), [](const QString&) {}, anHourAhead,
        CalendarStoreFactory::folderWatch());
    const IcsWindow day = berlinDay(2026, 3, 2);
    ASSERT_EQ(describe(source.read(day).value()).size(), 1);
    EXPECT_TRUE(describe(source.read(day).value()).first().contains("Anna"));

    ASSERT_TRUE(QFile::link(root.filePath("second"), root.filePath("new-link")));
    ASSERT_EQ(::rename(QFile::encodeName(root.filePath("new-link")).constData(),
                       QFile::encodeName(link).constData()),
              0);
    ASSERT_EQ(describe(source.read(day).value()).size(), 1);
    EXPECT_TRUE(describe(source.read(day).value()).first().contains("Ben"));

    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(edited).constData(), &before), 0);
    writeFile(edited, calendarText(event("b", "Zoom - Bob", "20260302T100000", "20260302T103000")));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(edited).constData(), times, 0), 0);
    const QStringList after = describe(source.read(day).value());
    ASSERT_EQ(after.size(), 1);
    EXPECT_TRUE(after.first().contains("Bob")) << after.first().toStdString();
}

// A folder in root of an event long past (far.ics) and a weekly series on Mondays (series.ics).
QString folderOfAPastEventAndASeries(const QTemporaryDir& root) {
    const QString vdir = root.filePath("vdir");
    EXPECT_TRUE(QDir().mkpath(vdir));
    writeFile(vdir + "/far.ics",
              calendarText(event("f", "Far", "20220110T090000", "20220110T093000")));
    writeFile(vdir + "/series.ics",
              calendarText(event("s", "Zoom - Sam", "20220110T090000", "20220110T093000",
                                 "RRULE:FREQ=WEEKLY;BYDAY=MO\r\n")));
    return vdir;
}

TEST(IcsFolderIndex, keepsSettledFilesAndRefusesDamagedData) {
    QTemporaryDir root;
    const QString vdir = folderOfAPastEventAndASeries(root);
    const QString indexFolder = root.filePath("folders");
    QStringList lines;
    IcsFolderSource source(
        vdir, indexFolder, [&](const QString& line) { lines.append(line); }, anHourAhead);
    ASSERT_TRUE(source.read(berlinDay(2026, 3, 2)));

    const QString path = IcsFolderIndex::pathFor(indexFolder, vdir);
    const IcsFolderIndex::Contents contents = IcsFolderIndex::load(path, vdir);
    const IcsFolderIndex::Entries& entries = contents.entries;
    // Every name the folder lists is indexed: the next reader need not list it again.
    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(vdir).constData(), &folder), 0);
    EXPECT_EQ(contents.listing, IcsFileStamp::of(folder));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].name, "far.ics");
    EXPECT_EQ(entries[0].entry.days, (IcsTextPrefilter::DaySpan{20220110, 20220110}));
    EXPECT_EQ(entries[1].name, "series.ics");
    EXPECT_EQ(entries[1].entry.days, IcsTextPrefilter::DaySpan::open());
    EXPECT_EQ(IcsFolderIndex::load(path, vdir + "/other"), IcsFolderIndex::Contents{});
    // Names out of order or repeated: not an index this reader wrote.
    for (const IcsFolderIndex::Entries& disordered :
         {IcsFolderIndex::Entries{entries[1], entries[0]},
          IcsFolderIndex::Entries{entries[0], entries[0]}}) {
        const QString other = root.filePath("other.index");
        ASSERT_TRUE(IcsFolderIndex::save(other, vdir, {disordered, {}, {}}));
        EXPECT_EQ(IcsFolderIndex::load(other, vdir), IcsFolderIndex::Contents{});
    }

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (qsizetype cut = 0; cut < bytes.size(); cut += 7) {
        writeFile(path, bytes.left(cut));
        EXPECT_EQ(IcsFolderIndex::load(path, vdir), IcsFolderIndex::Contents{}) << cut;
    }
    writeFile(path, bytes + "x");
    EXPECT_EQ(IcsFolderIndex::load(path, vdir), IcsFolderIndex::Contents{});
}

// The index of the folder above, written by a read of the day of its series: names, stamps, day
// spans and one file's events.
QByteArray indexOfAPastEventAndASeries(const QTemporaryDir& root, const QString& vdir,
                                       const QString& indexPath) {
    IcsFolderSource source(
        vdir, QFileInfo(indexPath).path(), [](const QString&) {}, anHourAhead);
    EXPECT_TRUE(source.read(berlinDay(2026, 3, 2)));
    QFile file(indexPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << root.path().toStdString();
    return file.readAll();
}

// Whatever bit of the file is flipped, the index loads as empty or as what was written, never as
// other names, stamps, days or events.
TEST(IcsFolderIndex, aFlippedBitNeverLoadsAsOtherContents) {
    QTemporaryDir root;
    const QString vdir = folderOfAPastEventAndASeries(root);
    const QString path = IcsFolderIndex::pathFor(root.filePath("folders"), vdir);
    const QByteArray bytes = indexOfAPastEventAndASeries(root, vdir, path);
    const IcsFolderIndex::Contents written = IcsFolderIndex::load(path, vdir);
    ASSERT_EQ(written.entries.size(), 2);
    ASSERT_TRUE(written.entries[1].windowEvents);
    for (qsizetype bit = 0; bit < bytes.size() * 8; ++bit) {
        QByteArray flipped = bytes;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        writeFile(path, flipped);
        const IcsFolderIndex::Contents loaded = IcsFolderIndex::load(path, vdir);
        ASSERT_TRUE(loaded == IcsFolderIndex::Contents{} || loaded == written) << "bit " << bit;
    }
}

struct IndexPlaceCase {
    const char* name;
    // Puts something that is not an index file of bounded size at path.
    std::function<void(const QString& path)> occupy;
};

void PrintTo(const IndexPlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class IcsFolderIndexPlace : public ::testing::TestWithParam<IndexPlaceCase> {};

// What stands in the index's place is never read (a FIFO would block, /dev/zero would fill the
// memory): the folder is read in full, and the index is written anew as a file of its own.
TEST_P(IcsFolderIndexPlace, isIgnoredAndReplaced) {
    QTemporaryDir root;
    const QString vdir = folderOfAPastEventAndASeries(root);
    const QString indexFolder = root.filePath("folders");
    const QString path = IcsFolderIndex::pathFor(indexFolder, vdir);
    ASSERT_TRUE(QDir().mkpath(indexFolder));
    GetParam().occupy(path);
    EXPECT_EQ(IcsFolderIndex::load(path, vdir), IcsFolderIndex::Contents{});

    IcsFolderSource source(
        vdir, indexFolder, [](const QString&) {}, anHourAhead);
    const IcsSource::Result result = source.read(berlinDay(2026, 3, 2));
    ASSERT_TRUE(result);
    EXPECT_EQ(describe(*result).size(), 1);
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(IcsFolderIndex::load(path, vdir).entries.size(), 2);
}

const IndexPlaceCase indexPlaceCases[] = {
    {"fifo",
     [](const QString& path) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
     }},
    {"symlink_to_dev_zero",
     [](const QString& path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); }},
    {"sparse_file_over_the_bound",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         ASSERT_TRUE(file.resize(limits::folderIndexBytes + 1));
     }},
};

INSTANTIATE_TEST_SUITE_P(Places, IcsFolderIndexPlace, ::testing::ValuesIn(indexPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A new process reading the window the index was written for takes the unchanged files' events
// from it; a file whose read warned is read again, so its warning is logged again.
TEST(IcsFolderIndex, keepsTheEventsOfTheLastWindowOfFilesThatReadWithoutWarning) {
    QTemporaryDir root;
    const QString vdir = folderOfAPastEventAndASeries(root);
    writeFile(vdir + "/warns.ics",
              calendarText(event("w", "Zoom - Wim", "20260302T100000", "20260302T103000",
                                 "RRULE:FREQ=WEEKLY;BYDAY=MO\r\nRRULE:FREQ=SECONDLY;"
                                 "BYSETPOS=1;BYMONTH=1\r\n")));
    const QString indexFolder = root.filePath("folders");
    const IcsWindow window = berlinDay(2026, 3, 2);
    std::vector<QStringList> lines;
    const auto readInANewProcess = [&](const IcsWindow& day) {
        lines.emplace_back();
        IcsFolderSource source(
            vdir, indexFolder, [&](const QString& line) { lines.back().append(line); },
            anHourAhead);
        return describe(source.read(day).value());
    };
    const QStringList first = readInANewProcess(window);
    EXPECT_EQ(first.size(), 2);
    ASSERT_FALSE(lines[0].isEmpty()) << "the costly rule is logged";

    const IcsFolderIndex::Contents contents =
        IcsFolderIndex::load(IcsFolderIndex::pathFor(indexFolder, vdir), vdir);
    EXPECT_EQ(contents.window, window);
    ASSERT_EQ(contents.entries.size(), 3);
    EXPECT_EQ(contents.entries[0].windowEvents, std::nullopt) << "does not touch the day";
    ASSERT_TRUE(contents.entries[1].windowEvents);
    EXPECT_EQ(contents.entries[1].windowEvents->size(), 1);
    EXPECT_EQ(contents.entries[2].windowEvents, std::nullopt) << "its read warned";

    EXPECT_EQ(readInANewProcess(window), first);
    EXPECT_EQ(lines[1], lines[0]);
    // Another window: every file that can touch it is read.
    const IcsWindow nextWeek = berlinDay(2026, 3, 9);
    EXPECT_EQ(readInANewProcess(nextWeek).size(), 2);
    EXPECT_EQ(IcsFolderIndex::load(IcsFolderIndex::pathFor(indexFolder, vdir), vdir).window,
              nextWeek);
}

// How a version string is stored in an index.
QByteArray streamed(const QString& version) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << version;
    return bytes;
}

struct WriterCase {
    const char* name;
    bool writtenByThisVersion;
    QStringList titles;
};

void PrintTo(const WriterCase& c, std::ostream* os) {
    *os << c.name;
}

class IcsFolderIndexWriter : public ::testing::TestWithParam<WriterCase> {};

// Another Tavrin version may judge differently which days a file's events touch: an index it
// wrote is not trusted for any file, even one whose stamp it holds unchanged. The index below
// says that a file with a lesson today misses the day; only this version's own word is taken.
TEST_P(IcsFolderIndexWriter, isTrustedOnlyByTheVersionThatWroteIt) {
    QTemporaryDir root;
    const QString vdir = root.filePath("vdir");
    ASSERT_TRUE(QDir().mkpath(vdir));
    writeFile(vdir + "/a.ics",
              calendarText(event("a", "Zoom - Anna", "20260302T090000", "20260302T093000")));
    const QString indexFolder = root.filePath("folders");
    const IcsWindow window = berlinDay(2026, 3, 2);
    ASSERT_TRUE(IcsFolderSource(
                    vdir, indexFolder, [](const QString&) {}, anHourAhead)
                    .read(window));

    const QString path = IcsFolderIndex::pathFor(indexFolder, vdir);
    IcsFolderIndex::Contents contents = IcsFolderIndex::load(path, vdir);
    ASSERT_EQ(contents.entries.size(), 1);
    contents.entries[0].entry.days = {20000103, 20000103};
    contents.entries[0].windowEvents.reset();
    ASSERT_TRUE(IcsFolderIndex::save(path, vdir, contents));
    if (!GetParam().writtenByThisVersion) {
        QString other = AppIdentity::version;
        other.back() = other.back() == u'0' ? u'1' : u'0';
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The payload with another version, sealed again with its digest (the last 32 bytes).
        QByteArray bytes = file.readAll().chopped(32);
        ASSERT_TRUE(bytes.contains(streamed(AppIdentity::version)));
        bytes.replace(streamed(AppIdentity::version), streamed(other));
        writeFile(path, bytes + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
    }

    IcsFolderSource source(
        vdir, indexFolder, [](const QString&) {}, anHourAhead);
    const IcsSource::Result result = source.read(window);
    ASSERT_TRUE(result);
    QStringList titles;
    for (const CalendarEventStore::Event& found : *result)
        titles.append(found.title);
    EXPECT_EQ(titles, GetParam().titles);
}

const WriterCase writerCases[] = {
    {"this_version", true, {}},
    {"another_version", false, {"Zoom - Anna"}},
};

INSTANTIATE_TEST_SUITE_P(Writers, IcsFolderIndexWriter, ::testing::ValuesIn(writerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder large enough for its files' stamps to be taken on several threads: every file is
// seen, by the first reader and by the next one through the index.
TEST(IcsFolderIndex, aLargeFolderIsReadWhole) {
    QTemporaryDir root;
    const QString vdir = root.filePath("vdir");
    ASSERT_TRUE(QDir().mkpath(vdir));
    constexpr int files = 2600;
    for (int index = 0; index < files; ++index) {
        const QByteArray day = index % 500 == 7 ? "20260302" : "20230106";
        const QByteArray number = QByteArray::number(index);
        writeFile(vdir + QStringLiteral("/%1.ics").arg(index, 5, 10, QLatin1Char('0')),
                  calendarText(
                      event(number, "Zoom - Student " + number, day + "T090000", day + "T093000")));
    }
    const QStringList expected = {"Zoom - Student 7",    "Zoom - Student 507",
                                  "Zoom - Student 1007", "Zoom - Student 1507",
                                  "Zoom - Student 2007", "Zoom - Student 2507"};
    for (int reader = 0; reader < 2; ++reader) {
        IcsFolderSource source(
            vdir, root.filePath("folders"), [](const QString&) {}, anHourAhead);
        const IcsSource::Result result = source.read(berlinDay(2026, 3, 2));
        ASSERT_TRUE(result);
        QStringList titles;
        for (const CalendarEventStore::Event& found : *result)
            titles.append(found.title);
        EXPECT_EQ(titles, expected) << "reader " << reader;
    }
}

// A watch that reports what the test tells it.
class ToldFolderWatch final : public FolderWatch {
public:
    explicit ToldFolderWatch(FolderWatch::Changes* pending)
        : pending_(pending) {}
    bool isWatching() const override { return true; }
    Changes takeChanges() override { return std::exchange(*pending_, {}); }

private:
    FolderWatch::Changes* pending_;
};

// Between the quarter-hourly looks at every file, a running reader takes the watch's word: it
// reads again the files the watch saw written and no other, and looks at every file when the
// watch lost track.
TEST(IcsFolderSource, readsAgainOnlyTheFilesTheWatchSawWritten) {
    QTemporaryDir root;
    const QString vdir = root.filePath("vdir");
    ASSERT_TRUE(QDir().mkpath(vdir));
    const auto write = [&](const char* name, const QByteArray& title) {
        writeFile(vdir + '/' + name,
                  calendarText(event(name, title, "20260302T090000", "20260302T093000")));
    };
    write("a.ics", "Zoom - Anna");
    write("b.ics", "Zoom - Ben");
    write("c.ics", "Zoom - Cleo");
    FolderWatch::Changes pending;
    IcsFolderSource source(
        vdir, QString(), [](const QString&) {}, anHourAhead,
        [&pending](const QByteArray&) { return std::make_unique<ToldFolderWatch>(&pending); });
    const IcsWindow day = berlinDay(2026, 3, 2);
    ASSERT_EQ(source.read(day).value().size(), 3);

    // Both rewritten in place (the folder's entries stay as they were), one of them told.
    write("b.ics", "Zoom - Bea");
    write("c.ics", "Zoom - Carl");
    pending.names = {"b.ics", "notes.txt"};
    const auto titles = [&] {
        QStringList found;
        const IcsSource::Result result = source.read(day);
        for (const CalendarEventStore::Event& each : result.value())
            found.append(each.title);
        return found;
    };
    EXPECT_EQ(titles(), (QStringList{"Zoom - Anna", "Zoom - Bea", "Zoom - Cleo"}));

    pending.unknown = true;
    EXPECT_EQ(titles(), (QStringList{"Zoom - Anna", "Zoom - Bea", "Zoom - Carl"}));
}

// A first read of a large folder parses its files side by side: what they give and what they
// say comes in the folder's order, each said once.
TEST(IcsFolderSource, aFirstReadOnManyThreadsGivesAndLogsInTheFoldersOrder) {
    QTemporaryDir root;
    const QString vdir = root.filePath("vdir");
    ASSERT_TRUE(QDir().mkpath(vdir));
    constexpr int files = 1500;
    QStringList expectedTitles;
    QStringList expectedPaths;
    for (int index = 0; index < files; ++index) {
        const QString path = vdir + QStringLiteral("/%1.ics").arg(index, 5, 10, QLatin1Char('0'));
        const QByteArray number = QByteArray::number(index);
        if (index % 97 == 13) {
            // Cut off inside its event: no calendar.
            writeFile(path, "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:" + number + "\r\n");
            expectedPaths.append(path);
            continue;
        }
        const bool today = index % 61 == 5;
        const QByteArray day = today ? "20260302" : "20230106";
        writeFile(path, calendarText(event(number, "Zoom - Student " + number, day + "T090000",
                                           day + "T093000")));
        if (today)
            expectedTitles.append("Zoom - Student " + number);
    }
    QStringList lines;
    IcsFolderSource source(
        vdir, QString(), [&](const QString& line) { lines.append(line); }, anHourAhead);
    const IcsSource::Result result = source.read(berlinDay(2026, 3, 2));
    ASSERT_TRUE(result);
    QStringList titles;
    for (const CalendarEventStore::Event& found : *result)
        titles.append(found.title);
    EXPECT_EQ(titles, expectedTitles);
    QStringList paths;
    for (const QString& line : lines) {
        ASSERT_TRUE(line.startsWith("calendar file unreadable path=")) << line.toStdString();
        paths.append(line.section('"', 1, 1));
    }
    EXPECT_EQ(paths, expectedPaths);
}

TEST(IcsFolderIndex, anUnwritableCacheIsLoggedOnce) {
    QTemporaryDir root;
    const QString vdir = root.filePath("vdir");
    ASSERT_TRUE(QDir().mkpath(vdir));
    writeFile(root.filePath("cache"), "not a folder");
    QStringList lines;
    IcsFolderSource source(
        vdir, root.filePath("cache/folders"), [&](const QString& line) { lines.append(line); },
        anHourAhead);
    for (const char* name : {"a.ics", "b.ics"}) {
        writeFile(vdir + '/' + name,
                  calendarText(event(name, "Zoom - Anna", "20260302T090000", "20260302T093000")));
        ASSERT_TRUE(source.read(berlinDay(2026, 3, 2)));
    }
    EXPECT_EQ(lines.count(), 1);
    EXPECT_TRUE(lines.value(0).startsWith("calendar folder index not saved path="))
        << lines.value(0).toStdString();
}

} // namespace
} // namespace tavrin
