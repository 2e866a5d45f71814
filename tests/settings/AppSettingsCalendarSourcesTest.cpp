/*
 * Checks how AppSettings keeps the list of calendars, and the calendars switched off for lessons,
 * in a settings file that others may edit, replace or damage while the app runs. The tests write
 * the file as raw text, act through AppSettings, then look at the result with a separate QSettings
 * reader or as bytes. refreshCalendarSources() is the step that takes in outside changes, and the
 * setters are expected to build on what the file holds at that moment. A parameterized test puts
 * garbage, nothing, a FIFO or an oversized file in place of the settings. The last test does the
 * same reading through a store that must leave the disk alone.
 */
#include "settings/AppSettings.h"
#include "settings/SettingsFileWriter.h"

#include "TestEnvironment.h"

#include "sources/OutsideInputLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tavrin {
namespace {

// Gives each test its own folder with one settings file in it, which is absent until writeFile()
// or a store creates it.
class AppSettingsCalendarSourcesTest : public testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("Tavrin.conf")); }

    void writeFile(const QByteArray& text) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    QByteArray fileText() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::shared_ptr<QSettings> userDefaults() const {
        return std::make_shared<QSettings>(path(), QSettings::IniFormat);
    }
    // The null stands where AppSettingsTest passes its recording LaunchAtLogin; these tests do not
    // look at the autostart side.
    std::unique_ptr<AppSettings> make() const {
        return std::make_unique<AppSettings>(userDefaults(), nullptr);
    }
    // What a fresh reader of the file finds under "calendarSources".
    QStringList storedSources() const {
        return QSettings(path(), QSettings::IniFormat)
            .value(QStringLiteral("calendarSources"))
            .toStringList();
    }

    QTemporaryDir dir{test::testHome() + QStringLiteral("/sources-XXXXXX")};
};

// QSettings gives a single string for a value without a comma and a list for one with commas; both
// must come out as a list. The gopher entry is passed on unjudged.
TEST_F(AppSettingsCalendarSourcesTest, readsOneEntryOrAListAndWritesNothingBack) {
    writeFile("[General]\ncalendarSources=/home/t/lessons.ics\nstartAtLogin=false\n");
    EXPECT_EQ(make()->calendarSources(), QStringList{QStringLiteral("/home/t/lessons.ics")});

    writeFile("[General]\ncalendarSources=/home/t/a.ics, https://example.com/b.ics, "
              "gopher://odd\nstartAtLogin=false\n");
    const QByteArray before = fileText();
    const auto settings = make();
    EXPECT_EQ(settings->calendarSources(),
              (QStringList{"/home/t/a.ics", "https://example.com/b.ics", "gopher://odd"}));
    // Comparing bytes also catches a rewrite that would merely drop the blanks after the commas.
    EXPECT_EQ(fileText(), before);
}

TEST_F(AppSettingsCalendarSourcesTest, addingAndRemovingKeepEveryOtherKeyAndEntry) {
    writeFile("[General]\ncalendarSources=gopher://odd, /home/t/a.ics\nplaysSound=false\n"
              "[Elsewhere]\nkept=1\n");
    const auto settings = make();
    int notifications = 0;
    QObject::connect(settings.get(), &AppSettings::calendarSourcesChanged,
                     [&] { ++notifications; });

    // The blanks around the location are cut before it is stored.
    settings->addCalendarSource(QStringLiteral(" webcal://example.com/cal.ics "));
    // This entry is already in the list, so the stored list keeps one copy of it.
    settings->addCalendarSource(QStringLiteral("/home/t/a.ics"));
    EXPECT_EQ(storedSources(),
              (QStringList{"gopher://odd", "/home/t/a.ics", "webcal://example.com/cal.ics"}));
    settings->removeCalendarSource(QStringLiteral("/home/t/a.ics"));
    EXPECT_EQ(storedSources(), (QStringList{"gopher://odd", "webcal://example.com/cal.ics"}));
    EXPECT_EQ(settings->calendarSources(), storedSources());
    // Two additions and one removal make 3, so the addition that changed nothing notifies as well.
    EXPECT_EQ(notifications, 3);

    const QSettings reader(path(), QSettings::IniFormat);
    EXPECT_FALSE(reader.value(QStringLiteral("playsSound")).toBool());
    EXPECT_EQ(reader.value(QStringLiteral("Elsewhere/kept")).toInt(), 1);

    // Taking out the last two entries must read back as an empty list, not as a list holding one
    // empty string.
    settings->removeCalendarSource(QStringLiteral("gopher://odd"));
    settings->removeCalendarSource(QStringLiteral("webcal://example.com/cal.ics"));
    EXPECT_TRUE(storedSources().isEmpty());
    EXPECT_TRUE(make()->calendarSources().isEmpty());
    EXPECT_TRUE(fileText().contains("[Elsewhere]\nkept=1")) << fileText().toStdString();
}

TEST_F(AppSettingsCalendarSourcesTest, aListEditedByHandWhileRunningCountsFromTheNextRefresh) {
    writeFile("[General]\ncalendarSources=/home/t/a.ics\n");
    const auto settings = make();
    int notifications = 0;
    QObject::connect(settings.get(), &AppSettings::calendarSourcesChanged,
                     [&] { ++notifications; });
    // The file is as it was when the store was made, so a refresh has no change to report.
    settings->refreshCalendarSources();
    EXPECT_EQ(notifications, 0);

    // Another writer (the teacher's editor) changes the file behind the running store.
    writeFile("[General]\ncalendarSources=/home/t/a.ics, /home/t/b.ics\n");
    settings->refreshCalendarSources();
    EXPECT_EQ(settings->calendarSources(), (QStringList{"/home/t/a.ics", "/home/t/b.ics"}));
    EXPECT_EQ(notifications, 1);

    // Adding after another hand edit keeps the edited entries.
    writeFile("[General]\ncalendarSources=/home/t/c.ics\n");
    // The store still remembers a.ics and b.ics here. The result c.ics, d.ics shows that adding
    // reads the file again first and does not write the remembered list over the edit.
    settings->addCalendarSource(QStringLiteral("/home/t/d.ics"));
    EXPECT_EQ(storedSources(), (QStringList{"/home/t/c.ics", "/home/t/d.ics"}));
}

// The calendars switched off for lessons are stored by location, follow a hand edit, keep every
// other key and entry, and a calendar removed from the list is used again if it comes back.
TEST_F(AppSettingsCalendarSourcesTest, calendarsSwitchedOffForLessonsAreStoredByLocation) {
    // evolution:away is not among the calendarSources, so a calendar can be switched off without
    // being in that list.
    writeFile("[General]\n# the teacher's note\ncalendarSources=/home/t/a.ics, /home/t/b.ics\n"
              "calendarsNotUsedForLessons=evolution:away\n");
    const auto settings = make();
    EXPECT_FALSE(settings->usesForLessons(QStringLiteral("evolution:away")));
    EXPECT_TRUE(settings->usesForLessons(QStringLiteral("/home/t/a.ics")));

    // Switched off twice, once with blanks around it: the location is trimmed and stored a single
    // time.
    settings->setUsedForLessons(QStringLiteral(" /home/t/b.ics "), false);
    settings->setUsedForLessons(QStringLiteral("/home/t/b.ics"), false);
    const auto stored = [this] {
        return QSettings(path(), QSettings::IniFormat)
            .value(QStringLiteral("calendarsNotUsedForLessons"))
            .toStringList();
    };
    EXPECT_EQ(stored(), (QStringList{"evolution:away", "/home/t/b.ics"}));
    EXPECT_TRUE(fileText().contains("# the teacher's note"));

    // A hand edit counts from the next refresh, and a switch keeps what was edited.
    int notifications = 0;
    QObject::connect(settings.get(), &AppSettings::calendarsNotUsedForLessonsChanged,
                     [&] { ++notifications; });
    writeFile("[General]\ncalendarSources=/home/t/a.ics, /home/t/b.ics\n"
              "calendarsNotUsedForLessons=/home/t/b.ics, /home/t/a.ics\n");
    settings->refreshCalendarSources();
    // One refresh covers both lists; the switched-off list has its own signal.
    EXPECT_EQ(notifications, 1);
    EXPECT_FALSE(settings->usesForLessons(QStringLiteral("/home/t/a.ics")));
    // The edited list was b.ics, a.ics; using a.ics again takes out that entry and leaves b.ics.
    settings->setUsedForLessons(QStringLiteral("/home/t/a.ics"), true);
    EXPECT_EQ(stored(), QStringList{"/home/t/b.ics"});

    // Removing a calendar clears its switched-off entry too. Without that, the calendar added back
    // two lines on would come back unused.
    settings->removeCalendarSource(QStringLiteral("/home/t/b.ics"));
    EXPECT_TRUE(stored().isEmpty());
    settings->addCalendarSource(QStringLiteral("/home/t/b.ics"));
    EXPECT_TRUE(settings->usesForLessons(QStringLiteral("/home/t/b.ics")));
}

const ManualLessonEntry anna{QUuid(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}")),
                             QStringLiteral("Anna"), TeachingPlatform::zoom, Date(800000000.0), 30};

// One way of replacing the settings file, run by SettingsFileReplaced after the store has read the
// good file.
struct ReplacementCase {
    const char* name;
    // Puts something in place of the settings file at path.
    std::function<void(const QString& path)> replace;
    // Whether it is a file Tavrin may read and write beside (garbage), or one never opened.
    bool readable;
};

// GoogleTest finds this by its name and signature and prints the case's name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const ReplacementCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsFileReplaced : public ::testing::TestWithParam<ReplacementCase> {
protected:
    // Has to stay above path, whose initializer uses it; members are initialized in the order they
    // are declared.
    QTemporaryDir dir{test::testHome() + QStringLiteral("/replaced-XXXXXX")};
    QString path = dir.filePath(QStringLiteral("Tavrin.conf"));
};

void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray textOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The settings file replaced while the app runs: the calendars and manual lessons last read stay,
// the log is told, and what is written next never puts the replacement's empty values in place
// of them.
TEST_P(SettingsFileReplaced, keepsTheCalendarsAndLessonsLastRead) {
    // The lessons go through encodedLine() because their JSON has quotes and commas, which the
    // file format would otherwise read as its own.
    writeText(path, "[General]\ncalendarSources=/home/t/a.ics\nplaysSound=false\n" +
                        SettingsFileWriter::encodedLine(QStringLiteral("manualLessons"),
                                                        ManualLessonEntry::encodeList({anna})) +
                        "\n");
    const auto settings = std::make_unique<AppSettings>(
        std::make_shared<QSettings>(path, QSettings::IniFormat), nullptr);
    ASSERT_EQ(settings->calendarSources(), QStringList{"/home/t/a.ics"});
    ASSERT_EQ(settings->manualLessons(), QList<ManualLessonEntry>{anna});
    int notifications = 0;
    QObject::connect(settings.get(), &AppSettings::calendarSourcesChanged,
                     [&] { ++notifications; });

    // Removed first so that the replacement is a new file and mkfifo does not fail on an existing
    // name. In the "removed" case nothing follows.
    ASSERT_TRUE(QFile::remove(path));
    GetParam().replace(path);
    // A FIFO is not read here, since opening one for reading waits until somebody opens it for
    // writing.
    const QByteArray replacement = GetParam().readable ? textOf(path) : QByteArray();
    // The returned text is the line for the log; it is empty when there is nothing to tell, as the
    // end of this test expects.
    const QString line = settings->refreshCalendarSources();
    EXPECT_TRUE(line.startsWith("settings file not taken in, keeping the calendars and manual "
                                "lessons last read path="))
        << line.toStdString();
    EXPECT_EQ(settings->calendarSources(), QStringList{"/home/t/a.ics"});
    EXPECT_EQ(settings->manualLessons(), QList<ManualLessonEntry>{anna});
    EXPECT_EQ(notifications, 0);

    // The addition must build on the list last read. It takes effect in memory even where the file
    // cannot be written.
    settings->addCalendarSource(QStringLiteral("/home/t/b.ics"));
    EXPECT_EQ(settings->calendarSources(), (QStringList{"/home/t/a.ics", "/home/t/b.ics"}));
    if (!GetParam().readable) {
        struct stat status {};
        // lstat looks at the entry without opening it, so it does not hang on the FIFO.
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0);
        // The replacement must still be there: the FIFO is no regular file, and the sparse file is
        // one byte over the bound. A regular file within the bound would mean that the addition
        // had written over it.
        EXPECT_FALSE(S_ISREG(status.st_mode) && status.st_size <= limits::settingsBytes);
        return;
    }
    // Written beside the replacement, whose bytes stay: a fresh reader finds the teacher's data.
    EXPECT_TRUE(textOf(path).contains(replacement.trimmed()));
    // Reads through a second store that writes nothing, so this check cannot repair the file it
    // looks at.
    const auto fresh =
        AppSettings::readOnly(std::make_shared<QSettings>(path, QSettings::IniFormat));
    EXPECT_EQ(fresh->calendarSources(), (QStringList{"/home/t/a.ics", "/home/t/b.ics"}));
    EXPECT_EQ(fresh->manualLessons(), QList<ManualLessonEntry>{anna});
    // Sound is on by default, so false shows that this key was written back too, although it was
    // in the old file and not in the replacement.
    EXPECT_FALSE(fresh->playsSound());
    // After the write the file is readable again, so the refresh has nothing to report.
    EXPECT_TRUE(settings->refreshCalendarSources().isEmpty());
}

const ReplacementCase replacementCases[] = {
    {"binary_garbage",
     [](const QString& path) {
         // The length is given because the second byte is NUL, where a plain C string would end.
         writeText(path, QByteArray("\x7f\x00\xff\x13=\x01[\n\x8a\x9b\n", 12));
     },
     true},
    {"text_garbage",
     [](const QString& path) { writeText(path, "<html>no settings here</html>\n"); }, true},
    {"emptied", [](const QString& path) { writeText(path, ""); }, true},
    {"removed", [](const QString&) {}, true},
    {"fifo",
     [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
     false},
    {"sparse_file_over_the_bound",
     [](const QString& path) {
         // Growing the empty file sets its size without writing that much data; one byte above the
         // bound is the smallest size that must be refused.
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         ASSERT_TRUE(file.resize(limits::settingsBytes + 1));
     },
     false},
};

// The names become part of the test names, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Replacements, SettingsFileReplaced, ::testing::ValuesIn(replacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppSettingsCalendarSourcesTest, aReadOnlyStoreReadsLikeTheAppAndNeverWrites) {
    writeFile("[General]\ncalendarSources=/home/t/a.ics\nnotificationDuration=5\n"
              "playsSound=false\nmanualLessons=not json\n");
    const QByteArray before = fileText();
    // Both stores read the same file in the same way; the difference lies in what the setters and
    // unreadable lessons do to the disk.
    const auto settings = AppSettings::readOnly(userDefaults());
    EXPECT_EQ(settings->calendarSources(), QStringList{QStringLiteral("/home/t/a.ics")});
    EXPECT_EQ(settings->notificationDuration(), 5.0);
    EXPECT_FALSE(settings->playsSound());
    // The file has no such key, so this is the default.
    EXPECT_TRUE(settings->startAtLogin());
    // The lessons are reported as unreadable, but the path below stays empty because a read-only
    // store makes no copy of them.
    EXPECT_TRUE(settings->manualLessonsUnreadable());
    EXPECT_TRUE(settings->preservedManualLessonsPath().isEmpty());

    // Setters still change the values in memory, as playsSound() shows below, while the file keeps
    // its bytes.
    settings->setPlaysSound(true);
    settings->setCalendarSources({});
    settings->addCalendarSource(QStringLiteral("/home/t/b.ics"));
    settings->setStartAtLogin(false);
    EXPECT_TRUE(settings->playsSound());
    EXPECT_EQ(fileText(), before);
    // Listing the folder catches a preserved copy or another file left beside the settings, which
    // comparing the file's own bytes would miss.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Tavrin.conf")});
    EXPECT_FALSE(QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") +
                               QStringLiteral("/autostart/tavrin.desktop")));
}

} // namespace
} // namespace tavrin
