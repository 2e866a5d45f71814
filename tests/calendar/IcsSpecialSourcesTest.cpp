// Calendar sources that are not plain calendar files: devices, FIFOs, symlinks to them, files
// over the size limit, and listed locations that are not usable paths or addresses.
#include "CalendarFixture.h"

#include "model/SettableDateProvider.h"
#include "sources/OutsideInputLimits.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin {
namespace {

using namespace test;

class IcsSpecialSourcesTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Empty when the store is built. Its callback reads the list through the fixture, so tests
    // fill it afterwards.
    QStringList sources;
    std::shared_ptr<DebugLogService> logger = std::make_shared<DebugLogService>(folder.path());
    IcsWindow window = berlinDay(2026, 3, 2);
    // Comes last because its initialiser copies logger, and members are initialised in the order
    // of their declaration.
    std::shared_ptr<IcsCalendarEventStore> store = std::make_shared<IcsCalendarEventStore>(
        [this] { return sources; }, berlinZone(), std::make_shared<SettableDateProvider>(), logger);

    // Performs a new read on each call. A failed read gives an empty list, so comparing with the
    // expected titles also catches an error.
    QStringList titles() {
        QStringList found;
        const auto events = QCoro::waitFor(store->events(window.start, window.end));
        for (const auto& event : events.value_or(QList<CalendarEventStore::Event>{}))
            found.append(event.title);
        return found;
    }
    QString log() const { return logger->latestLines().join(QLatin1Char('\n')); }
    QString path(const QString& name) const { return folder.filePath(name); }
};

// Makes the special entry at path; the name of the case says what it is.
using Maker = void (*)(const QString& path, const QString& scratch);

// Opening a FIFO for reading blocks until a writer appears, and none ever does here, so a store
// that simply opened it would hang. A failed ASSERT in these makers returns from the maker alone;
// the calling test goes on.
void fifo(const QString& path, const QString&) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}
// Reading /dev/zero never reaches an end, so the refusal has to come from the type of the link's
// target, not from reading until the data stops.
void deviceLink(const QString& path, const QString&) {
    ASSERT_TRUE(QFile::link("/dev/zero", path));
}
// Creates the pipe in scratch and only a link at path. As mkfifo fails when the name exists, each
// call needs a scratch folder of its own.
void fifoLink(const QString& path, const QString& scratch) {
    fifo(scratch + "/pipe", scratch);
    ASSERT_TRUE(QFile::link(scratch + "/pipe", path));
}
// Sparse: one byte over the limit costs no disk space.
void oversized(const QString& path, const QString&) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte more than the limit is the smallest size that "more than" must refuse.
    ASSERT_TRUE(file.resize(limits::calendarBytes + 1));
}

struct SpecialCase {
    const char* name;
    Maker make;
    // The same text is expected in two log lines, one for the entry listed as a source and one for
    // the entry inside a folder.
    QString reason;
};

void PrintTo(const SpecialCase& c, std::ostream* os) {
    *os << c.name;
}

const SpecialCase specialCases[] = {
    {"fifo", fifo, "not a regular file"},
    {"symlink_to_dev_zero", deviceLink, "not a regular file"},
    {"symlink_to_fifo", fifoLink, "not a regular file"},
    {"over_the_size_limit", oversized, "too large (more than 20 MB)"},
};

class IcsSpecialFiles : public IcsSpecialSourcesTest,
                        public ::testing::WithParamInterface<SpecialCase> {};

// Places the same kind of entry in two positions, listed directly and beside a good file in a
// folder, and reads twice. In both positions the readable calendars must still come through.
TEST_P(IcsSpecialFiles, areRefusedAtOnceAsACalendarAndInsideAFolder) {
    const QString scratch = path("scratch");
    const QString vdir = path("vdir");
    ASSERT_TRUE(QDir().mkpath(scratch) && QDir().mkpath(vdir));
    GetParam().make(path("special.ics"), scratch);
    // The second call of the maker needs an empty folder, because the first may have left its pipe
    // in scratch.
    ASSERT_TRUE(QDir().mkpath(scratch + "/folder"));
    // The name sorts before b.ics, so in a reading by name the refused entry comes first and must
    // not end the folder's turn.
    GetParam().make(vdir + "/a-special.ics", scratch + "/folder");
    QFile::copy(calendarFixture("weekly.ics"), vdir + "/b.ics");

    sources = {path("special.ics"), vdir, calendarFixture("utc_floating.ics")};
    EXPECT_EQ(titles(), (QStringList{"Zoom - Anna (CN)", "Ida", "Jon"}));
    // The repeated read gives the count of the folder's log line its meaning: it must be 1 after
    // two reads, not 2.
    EXPECT_EQ(titles(), (QStringList{"Zoom - Anna (CN)", "Ida", "Jon"}));
    const QString lines = log();
    EXPECT_TRUE(lines.contains("calendar source skipped source=\"" + path("special.ics") +
                               "\" reason=\"" + GetParam().reason + "\""))
        << lines.toStdString();
    // Inside a folder: logged once, not on every read.
    EXPECT_EQ(lines.count("calendar file unreadable path=\"" + vdir + "/a-special.ics\" reason=\"" +
                          GetParam().reason + "\""),
              1)
        << lines.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Entries, IcsSpecialFiles, ::testing::ValuesIn(specialCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Names the device itself, with no link between, and lists it first, so a good calendar after it
// must still be read.
TEST_F(IcsSpecialSourcesTest, aDeviceListedAsACalendarIsNotARegularFile) {
    sources = {"/dev/zero", calendarFixture("weekly.ics")};
    EXPECT_EQ(titles(), QStringList{"Zoom - Anna (CN)"});
    EXPECT_TRUE(log().contains(
        "calendar source skipped source=\"/dev/zero\" reason=\"not a regular file\""));
}

struct LocationCase {
    const char* name;
    // "@HOME@" stands for the home folder and is replaced inside the test, since the file URL
    // needs the full path.
    QString location;
    QString reason; // empty: read
};

void PrintTo(const LocationCase& c, std::ostream* os) {
    *os << c.name;
}

const LocationCase locationCases[] = {
    {"home_relative", "~/lessons.ics", {}},
    {"file_url", "file://@HOME@/lessons.ics", {}},
    {"relative", "lessons.ics", "relative path (give the full path, or one starting with ~/)"},
    {"unexpanded_variable", "$HOME/lessons.ics",
     "relative path (give the full path, or one starting with ~/)"},
    {"ftp", "ftp://example.com/lessons.ics",
     "unsupported address scheme ftp: (a calendar is a file, a folder, an http, https or "
     "webcal address, or a caldavs:// account)"},
    {"data", "data:text/calendar,BEGIN:VCALENDAR",
     "unsupported address scheme data: (a calendar is a file, a folder, an http, https or "
     "webcal address, or a caldavs:// account)"},
};

class IcsSourceLocations : public IcsSpecialSourcesTest,
                           public ::testing::WithParamInterface<LocationCase> {};

TEST_P(IcsSourceLocations, areReadOrRefusedWithTheirReason) {
    // The tests' home is a temporary folder; the current folder holds a calendar of that
    // name too, which a relative path must not reach.
    QFile::remove(QDir::homePath() + "/lessons.ics");
    // QFile::copy does not overwrite, so this would fail if an earlier case's copy had not been
    // removed just before.
    ASSERT_TRUE(QFile::copy(calendarFixture("weekly.ics"), QDir::homePath() + "/lessons.ics"));
    // The current folder belongs to the whole process. It is put back straight after the read,
    // before the checks, so neither the early return nor a failed check leaves later tests in the
    // wrong place.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QDir::homePath());
    // The cases are made before the tests move the home folder.
    const QString location = QString(GetParam().location).replace("@HOME@", QDir::homePath());
    // The second calendar is a control: its two events must appear whether the first location is
    // read or refused.
    sources = {location, calendarFixture("utc_floating.ics")};
    const QStringList found = titles();
    QDir::setCurrent(previous);
    if (GetParam().reason.isEmpty()) {
        EXPECT_EQ(found, (QStringList{"Zoom - Anna (CN)", "Ida", "Jon"}));
        return;
    }
    EXPECT_EQ(found, (QStringList{"Ida", "Jon"}));
    // Uses the location as written in the table. That matches the log only because no refused row
    // contains "@HOME@"; a new one that did would have to compare with the replaced text.
    EXPECT_TRUE(log().contains("calendar source skipped source=\"" + GetParam().location +
                               "\" reason=\"" + GetParam().reason + "\""))
        << log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Listed, IcsSourceLocations, ::testing::ValuesIn(locationCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
