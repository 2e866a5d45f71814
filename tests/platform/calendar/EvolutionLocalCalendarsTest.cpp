/*
 * Lays out Evolution's folders under a temporary home and checks which calendar.ics files are
 * found there. The first test has no source descriptions and also checks how the files found are
 * merged with the stored setting. The second adds descriptions that enable or disable single
 * calendars. Whole lists are compared, so the order counts as well as the content.
 */
#include "platform/calendar/linux/EvolutionLocalCalendars.h"
#include "calendar/sources/CalendarSourceLocations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The folder must exist already, since QFile creates none. A failed assertion here ends only this
// helper, not the test that called it.
void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

const QByteArray calendarText = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n";

TEST(EvolutionLocalCalendars, readsTheSettingAndFindsEvolutionCalendars) {
    QTemporaryDir home;
    const QString root = home.filePath("share/evolution/calendar");
    // The folder "empty" gets no calendar.ics below, so it must not show up in the result.
    for (const char* uid : {"b7c1", "system", "a0f2", "empty"})
        ASSERT_TRUE(QDir().mkpath(root + '/' + uid));
    for (const char* uid : {"b7c1", "system", "a0f2"})
        writeFile(root + '/' + uid + "/calendar.ics", calendarText);
    const QStringList local =
        evolutionLocalCalendars(home.filePath("share"), home.filePath("config"));
    // The system calendar comes first and the others follow by folder name, not in the order they
    // were created.
    EXPECT_EQ(local, (QStringList{root + "/system/calendar.ics", root + "/a0f2/calendar.ics",
                                  root + "/b7c1/calendar.ics"}));

    const QStringList stored{"https://example.com/a.ics", root + "/a0f2/calendar.ics", " "};
    EXPECT_EQ(configuredCalendarSources(stored),
              (QStringList{"https://example.com/a.ics", root + "/a0f2/calendar.ics"}));
    // Stored entries keep their places at the front, less the blank one. Files found on the
    // machine follow, and a0f2 is not repeated because the setting names it already.
    EXPECT_EQ(calendarSourcesOnThisMachine(stored, home.filePath("share"), home.filePath("config")),
              (QStringList{"https://example.com/a.ics", root + "/a0f2/calendar.ics",
                           root + "/system/calendar.ics", root + "/b7c1/calendar.ics"}));
    EXPECT_TRUE(
        evolutionLocalCalendars(home.filePath("nothing"), home.filePath("config")).isEmpty());
}

TEST(EvolutionLocalCalendars, leavesOutTheEvolutionCalendarsTheUserDisabled) {
    QTemporaryDir home;
    const QString root = home.filePath("share/evolution/calendar");
    const QString sources = home.filePath("config/evolution/sources");
    ASSERT_TRUE(QDir().mkpath(sources));
    for (const char* uid : {"system", "c3d4", "e5f6", "a1b2"}) {
        ASSERT_TRUE(QDir().mkpath(root + '/' + uid));
        writeFile(root + '/' + uid + "/calendar.ics", calendarText);
    }
    const auto describe = [&](const char* uid, const char* enabled) {
        writeFile(sources + '/' + uid + ".source",
                  QByteArray("[Data Source]\nDisplayName=Lessons\nEnabled=") + enabled +
                      "\nParent=local-stub\n\n[Calendar]\nBackendName=local\n");
    };
    // The calendar in the folder "system" is described under the name "system-calendar". No
    // description is written for a1b2, and it must still be listed: only Enabled=false leaves a
    // calendar out.
    describe("system-calendar", "false");
    describe("c3d4", "true");
    describe("e5f6", "false");
    EXPECT_EQ(evolutionLocalCalendars(home.filePath("share"), home.filePath("config")),
              (QStringList{root + "/a1b2/calendar.ics", root + "/c3d4/calendar.ics"}));
}

} // namespace
} // namespace tavrin
