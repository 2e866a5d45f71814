// tavrin-cli window, run as the built executable.
#include "CliProcess.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::CliRun;
using test::runCli;

// Needs XDG_CONFIG_HOME to be set: an unset variable reads as an empty string and would give a
// path from the root.
QString settingsPath() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tavrin/Tavrin.conf");
}

struct HelpCase {
    QStringList arguments;
    // The topic ids in the order they are listed; an empty list means that the search matched
    // nothing.
    QStringList visible;
    const char* selection; // null: none
};

class WindowHelpJsonTest : public ::testing::TestWithParam<HelpCase> {};

TEST_P(WindowHelpJsonTest, PrintsTheVisibleTopicsAndTheSelection) {
    const CliRun run = runCli(QStringList{"window", "help", "--json"} + GetParam().arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject json = run.json();
    QStringList visible;
    for (const QJsonValue& id : json[QLatin1String("visibleTopics")].toArray())
        visible << id.toString();
    EXPECT_EQ(visible, GetParam().visible);
    // The null is tested first because it cannot be compared as text. With it the JSON must hold a
    // real null, since isNull() is false for a missing key.
    if (GetParam().selection)
        EXPECT_EQ(json[QLatin1String("selection")].toString(),
                  QString::fromUtf8(GetParam().selection));
    else
        EXPECT_TRUE(json[QLatin1String("selection")].isNull());
}

// Searching does not move the selection. "Banner" hides the welcome topic, yet it stays selected,
// and "Behaviour" matches nothing while faq is kept. The options count the same in either order.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowHelpJsonTest,
    ::testing::Values(HelpCase{{},
                               {"welcome", "installation", "quickStart", "notifications",
                                "settings", "troubleshooting", "faq", "versionHistory", "contact"},
                               "welcome"},
                      HelpCase{{"--search", "Banner"},
                               {"quickStart", "notifications", "settings", "faq", "versionHistory"},
                               "welcome"},
                      HelpCase{{"--topic", "faq", "--search", "Behaviour"}, {}, "faq"},
                      HelpCase{
                          {"--search", "task bar", "--topic", "contact"}, {"welcome"}, "contact"}));

TEST(WindowCliTest, RendersEachWindowAtItsDefaultSizeAndLeavesTheSettingsAlone) {
    QDir().mkpath(QFileInfo(settingsPath()).path());
    QFile settings(settingsPath());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // The file must exist with known contents before the first window is drawn, or there would be
    // nothing to compare with afterwards.
    settings.write("[General]\nhasCompletedWelcome=false\nplaysSound=false\n");
    settings.close();
    // Reading in a lambda closes the file again before the child processes run.
    const QByteArray before = [&] {
        QFile file(settingsPath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();

    QTemporaryDir folder;
    // The size is that of the written image in pixels. Only the settings row asks for its size;
    // the others expect the window's default.
    const struct {
        QStringList arguments;
        QSize size;
    } windows[] = {
        {{"setup", "--step", "4"}, {680, 500}},
        {{"help", "--topic", "troubleshooting"}, {920, 620}},
        {{"about"}, {460, 430}},
        {{"debug", "--calendar", TAVRIN_TEST_DATA_DIR "/plan/day.ics"}, {640, 600}},
        {{"settings", "--size", "620x1300", "--dark"}, {620, 1300}},
    };
    for (const auto& window : windows) {
        // The first argument names the image, so two rows for the same window would write to the
        // same file.
        const QString png = folder.filePath(window.arguments.front() + QStringLiteral(".png"));
        const CliRun run =
            runCli(QStringList{"window"} + window.arguments + QStringList{"--png", png});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // A missing or unreadable file loads as a null image of size 0 x 0 and fails here too.
        EXPECT_EQ(QImage(png).size(), window.size) << png.toStdString();
    }

    QFile after(settingsPath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST(WindowCliTest, BadUsageExitsWith2) {
    // Each entry breaks one rule: no window, an unknown one, JSON where it is not offered, no
    // output, a step past the last, a topic id in the wrong case, a width of zero, and a size
    // without a height.
    for (const QStringList& arguments :
         {QStringList{"window"}, QStringList{"window", "nowhere", "--png", "x.png"},
          QStringList{"window", "about", "--json"}, QStringList{"window", "about"},
          QStringList{"window", "setup", "--step", "5", "--png", "x.png"},
          QStringList{"window", "help", "--topic", "Welcome", "--json"},
          QStringList{"window", "about", "--size", "0x400", "--png", "x.png"},
          QStringList{"window", "about", "--size", "460", "--png", "x.png"}}) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
}

} // namespace
} // namespace tavrin
