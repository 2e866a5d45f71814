/*
 * Tests how the calendar source list is kept in an INI file that the user may also edit by hand. A
 * test writes the file as raw text, opens a store on it and then compares three views: the store's
 * own list, what a new QSettings reads, and the exact bytes. A counter on calendarSourcesChanged
 * shows when listeners are told. The read-only store is held to the strictest rule: its setters
 * may change values in memory, but the folder must stay as it was.
 */
#include "settings/AppSettings.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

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
    // Opens a new store on the same file, as a restart would.
    std::unique_ptr<AppSettings> make() const {
        return std::make_unique<AppSettings>(userDefaults(), nullptr);
    }
    // What a fresh reader of the file finds under "calendarSources".
    QStringList storedSources() const {
        return QSettings(path(), QSettings::IniFormat)
            .value(QStringLiteral("calendarSources"))
            .toStringList();
    }

    // QTemporaryDir replaces the X's with random characters, so each test has its own folder.
    QTemporaryDir dir{test::testHome() + QStringLiteral("/sources-XXXXXX")};
};

TEST_F(AppSettingsCalendarSourcesTest, readsOneEntryOrAListAndWritesNothingBack) {
    // Without a comma QSettings reads a plain string, not a list; it must still come out as one
    // entry. The second file below has commas and is read as a list.
    writeFile("[General]\ncalendarSources=/home/t/lessons.ics\nstartAtLogin=false\n");
    EXPECT_EQ(make()->calendarSources(), QStringList{QStringLiteral("/home/t/lessons.ics")});

    writeFile("[General]\ncalendarSources=/home/t/a.ics, https://example.com/b.ics, "
              "gopher://odd\nstartAtLogin=false\n");
    // Taken before the store is opened, so a write during construction would show up as well.
    const QByteArray before = fileText();
    const auto settings = make();
    EXPECT_EQ(settings->calendarSources(),
              (QStringList{"/home/t/a.ics", "https://example.com/b.ics", "gopher://odd"}));
    EXPECT_EQ(fileText(), before);
}

TEST_F(AppSettingsCalendarSourcesTest, addingAndRemovingKeepEveryOtherKeyAndEntry) {
    writeFile("[General]\ncalendarSources=gopher://odd, /home/t/a.ics\nplaysSound=false\n"
              "[Elsewhere]\nkept=1\n");
    const auto settings = make();
    int notifications = 0;
    QObject::connect(settings.get(), &AppSettings::calendarSourcesChanged,
                     [&] { ++notifications; });

    // The surrounding spaces must be gone when the entry is stored, while the webcal scheme stays
    // as typed.
    settings->addCalendarSource(QStringLiteral(" webcal://example.com/cal.ics "));
    // Already in the list: it is neither stored twice nor moved, as the order below shows.
    settings->addCalendarSource(QStringLiteral("/home/t/a.ics"));
    EXPECT_EQ(storedSources(),
              (QStringList{"gopher://odd", "/home/t/a.ics", "webcal://example.com/cal.ics"}));
    settings->removeCalendarSource(QStringLiteral("/home/t/a.ics"));
    EXPECT_EQ(storedSources(), (QStringList{"gopher://odd", "webcal://example.com/cal.ics"}));
    EXPECT_EQ(settings->calendarSources(), storedSources());
    EXPECT_EQ(notifications, 3);

    // Changing the list must leave an unrelated key in the same section, and a section the app
    // does not know, as they were.
    const QSettings reader(path(), QSettings::IniFormat);
    EXPECT_FALSE(reader.value(QStringLiteral("playsSound")).toBool());
    EXPECT_EQ(reader.value(QStringLiteral("Elsewhere/kept")).toInt(), 1);

    // Takes the list down to nothing. The emptied list must also read as empty in a new store.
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
    // The file has not changed since the store was opened, so a refresh must not signal.
    settings->refreshCalendarSources();
    EXPECT_EQ(notifications, 0);

    // Another writer (the teacher's editor) changes the file behind the running store.
    writeFile("[General]\ncalendarSources=/home/t/a.ics, /home/t/b.ics\n");
    settings->refreshCalendarSources();
    EXPECT_EQ(settings->calendarSources(), (QStringList{"/home/t/a.ics", "/home/t/b.ics"}));
    EXPECT_EQ(notifications, 1);

    // Adding after another hand edit keeps the edited entries.
    writeFile("[General]\ncalendarSources=/home/t/c.ics\n");
    // No refresh comes first. The store last saw a.ics and b.ics while the file now holds c.ics,
    // so the result c, d shows that adding starts from the file and not from the remembered list.
    settings->addCalendarSource(QStringLiteral("/home/t/d.ics"));
    EXPECT_EQ(storedSources(), (QStringList{"/home/t/c.ics", "/home/t/d.ics"}));
}

TEST_F(AppSettingsCalendarSourcesTest, aReadOnlyStoreReadsLikeTheAppAndNeverWrites) {
    writeFile("[General]\ncalendarSources=/home/t/a.ics\nnotificationDuration=5\n"
              "playsSound=false\nmanualLessons=not json\n");
    const QByteArray before = fileText();
    const auto settings = AppSettings::readOnly(userDefaults());
    EXPECT_EQ(settings->calendarSources(), QStringList{QStringLiteral("/home/t/a.ics")});
    EXPECT_EQ(settings->notificationDuration(), 5.0);
    EXPECT_FALSE(settings->playsSound());
    // The key is not in the file, so this is the default.
    EXPECT_TRUE(settings->startAtLogin());
    // The unreadable lesson text is reported, but no preserved copy is made, since that would be a
    // write.
    EXPECT_TRUE(settings->manualLessonsUnreadable());
    EXPECT_TRUE(settings->preservedManualLessonsPath().isEmpty());

    // The setters run without error, and the new playsSound value can be read back from memory
    // while the file keeps its old bytes.
    settings->setPlaysSound(true);
    settings->setCalendarSources({});
    settings->addCalendarSource(QStringLiteral("/home/t/b.ics"));
    settings->setStartAtLogin(false);
    EXPECT_TRUE(settings->playsSound());
    EXPECT_EQ(fileText(), before);
    // Catches any extra file in the folder, such as a backup copy, and not only changes to the
    // settings file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Tavrin.conf")});
    EXPECT_FALSE(QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") +
                               QStringLiteral("/autostart/tavrin.desktop")));
}

} // namespace
} // namespace tavrin
