// tavrin-cli runs the commands that draw nothing without the GUI libraries, and hands the
// drawing ones to its helper, run as the built executables.
#include "CliProcess.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(DrawingHelperCli, tavrinCliLoadsNoGuiLibrary) {
    const test::CliRun ldd = test::runProgram(QStringLiteral("ldd"), {TAVRIN_CLI_PATH});
    ASSERT_EQ(ldd.exitCode, 0) << ldd.err.toStdString();
    ASSERT_TRUE(ldd.out.contains("libQt6Core.so")) << ldd.out.toStdString();
    for (const char* library : {"libQt6Gui.so", "libQt6Widgets.so", "libxcb", "libX11",
                                "libcanberra", "libfontconfig", "libfreetype", "libEGL", "libGL"})
        EXPECT_FALSE(ldd.out.contains(library)) << library << " in\n" << ldd.out.toStdString();
}

// A tavrin-cli with no helper beside it and none installed where it looks.
TEST(DrawingHelperCli, withoutTheHelperOnlyTheDrawingCommandsFailAndSayWhy) {
    const QTemporaryDir folder(test::testHome() + QStringLiteral("/lonely-XXXXXX"));
    const QString cli = folder.filePath(QStringLiteral("tavrin-cli"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVRIN_CLI_PATH), cli));

    const test::CliRun lessons =
        test::runProgram(cli, {"lessons", "--calendar", TAVRIN_TEST_DATA_DIR "/calendar/weekly.ics",
                               "--date", "2026-03-02", "--no-manual"});
    EXPECT_EQ(lessons.exitCode, 0) << lessons.err.toStdString();
    EXPECT_TRUE(lessons.out.startsWith("Lessons on 2026-03-02")) << lessons.out.toStdString();

    const test::CliRun banner = test::runProgram(
        cli, {"banner", "--state", "prepare", "--png", folder.filePath(QStringLiteral("b.png"))});
    EXPECT_EQ(banner.exitCode, 1);
    EXPECT_TRUE(banner.out.isEmpty()) << banner.out.toStdString();
    EXPECT_TRUE(banner.err.startsWith("tavrin-cli: cannot start ")) << banner.err.toStdString();
    EXPECT_TRUE(banner.err.endsWith("/tavrin-cli-draw: No such file or directory\n"))
        << banner.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("b.png"))));
}

} // namespace
} // namespace tavrin
