// tavrin-cli window settings, run as the built executable on the test's own settings file.
#include "CliProcess.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Returns an empty array when the file can't be opened, so a settings file that vanished would
// show up as a mismatch with the text written earlier.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SettingsWindowCli, rendersTheWindowWithThreeCalendarsAndWritesNoSetting) {
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString settingsPath = config + QStringLiteral("/Tavrin/Tavrin.conf");
    ASSERT_TRUE(QDir().mkpath(config + QStringLiteral("/Tavrin")));
    // The list mixes a file, a folder and a path that does not exist. The comment line is there
    // for the byte comparison below, which fails even on a rewrite that keeps the values but drops
    // the comment or changes the spacing.
    const QByteArray text =
        "[General]\n"
        "# kept as the teacher wrote it\n"
        "calendarSources=" TAVRIN_TEST_DATA_DIR "/calendar/weekly.ics, " TAVRIN_TEST_DATA_DIR
        "/calendar, /nonexistent/moved.ics\n"
        "startAtLogin=off\n";
    {
        // The inner scope closes the file, which flushes it before the child process starts.
        QFile file(settingsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QTemporaryDir out;
    const QString png = out.filePath(QStringLiteral("settings.png"));
    const test::CliRun run = test::runCli({"window", "settings", "--png", png});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(620, 700));
    EXPECT_EQ(contents(settingsPath), text);
    EXPECT_FALSE(QFile::exists(config + QStringLiteral("/autostart/tavrin.desktop")));
    // Listing the folder also catches an extra visible file left beside the settings.
    EXPECT_EQ(QDir(config + QStringLiteral("/Tavrin")).entryList(QDir::Files),
              QStringList{QStringLiteral("Tavrin.conf")});
}

TEST(SettingsWindowCli, needsAKnownWindowAndAFile) {
    // Each call is wrong in one way: the first has a file but an unknown window, the second a
    // known window but no file.
    EXPECT_EQ(test::runCli({"window", "kitchen", "--png", "/tmp/x.png"}).exitCode, 2);
    EXPECT_EQ(test::runCli({"window", "settings"}).exitCode, 2);
}

} // namespace
} // namespace tavrin
