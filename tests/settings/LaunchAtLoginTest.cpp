#include "settings/LaunchAtLogin.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// desktop-file-validate's verdict on an entry, or nullopt where the tool is missing.
std::optional<QString> validationProblems(const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (tool.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(tool, {path});
    process.waitForFinished();
    const QString output =
        QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return process.exitCode() == 0 ? output.trimmed() : QStringLiteral("failed: ") + output;
}

TEST(LaunchAtLoginTest, defaultsNameTheConfigHomesEntryAndTheTrayAppBesideTheRunningProgram) {
    EXPECT_EQ(LaunchAtLogin::defaultEntryPath(), qEnvironmentVariable("XDG_CONFIG_HOME") +
                                                     QStringLiteral("/autostart/tavrin.desktop"));
    EXPECT_EQ(LaunchAtLogin::defaultExecutablePath(),
              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tavrin")));
    const LaunchAtLogin launch;
    EXPECT_EQ(launch.entryPath(), LaunchAtLogin::defaultEntryPath());
}

TEST(LaunchAtLoginTest, entryAppearsOnTrueAndDisappearsOnFalse) {
    const QString entry = LaunchAtLogin::defaultEntryPath();
    LaunchAtLogin launch(entry, QStringLiteral("/usr/bin/tavrin"));
    ASSERT_FALSE(QFile::exists(entry));

    launch.configure(true);
    EXPECT_EQ(read(entry), QByteArray("[Desktop Entry]\n"
                                      "Type=Application\n"
                                      "Name=Tavrin\n"
                                      "Exec=/usr/bin/tavrin\n"
                                      "TryExec=/usr/bin/tavrin\n"
                                      "Icon=org.tavrin.Tavrin\n"
                                      "Terminal=false\n"));
    launch.configure(true);
    EXPECT_TRUE(QFile::exists(entry));

    launch.configure(false);
    EXPECT_FALSE(QFile::exists(entry));
    launch.configure(false);
    EXPECT_FALSE(QFile::exists(entry));
}

// Where the program runs from -> what the entry starts. A build tree (CMake's cache beside the
// program) never starts itself at login: the installed tavrin does, or nothing.
TEST(LaunchAtLoginTest, aBuildTreeRegistersTheInstalledTrayAppOrNothing) {
    QTemporaryDir root(test::testHome() + QStringLiteral("/trees-XXXXXX"));
    const auto make = [&](const QString& path) {
        QDir().mkpath(QFileInfo(root.filePath(path)).absolutePath());
        QFile(root.filePath(path)).open(QIODevice::WriteOnly);
        return QFileInfo(root.filePath(path)).canonicalFilePath();
    };
    const QString buildApp = make(QStringLiteral("build/tavrin"));
    const QString buildCli = make(QStringLiteral("build/tavrin-cli"));
    make(QStringLiteral("build/CMakeCache.txt"));
    const QString installed = make(QStringLiteral("usr/bin/tavrin"));
    const QString otherBuild = make(QStringLiteral("other/tavrin"));
    make(QStringLiteral("other/CMakeCache.txt"));

    EXPECT_EQ(LaunchAtLogin::loginExecutable(installed, {}), installed);
    EXPECT_EQ(LaunchAtLogin::loginExecutable(buildApp, installed), installed);
    EXPECT_EQ(LaunchAtLogin::loginExecutable(buildCli, installed), installed);
    EXPECT_EQ(LaunchAtLogin::loginExecutable(buildApp, {}), QString());
    EXPECT_EQ(LaunchAtLogin::loginExecutable(buildApp, otherBuild), QString());

    // With nothing to start, turning it on removes an entry an older build left behind.
    const QString entry = root.filePath(QStringLiteral("autostart/tavrin.desktop"));
    LaunchAtLogin(entry, buildApp).configure(true);
    ASSERT_TRUE(QFile::exists(entry));
    LaunchAtLogin(entry, QString()).configure(true);
    EXPECT_FALSE(QFile::exists(entry));
}

TEST(LaunchAtLoginTest, failuresAreSilent) {
    QTemporaryDir dir(test::testHome() + QStringLiteral("/autostart-XXXXXX"));
    const QString blocker = dir.filePath(QStringLiteral("file"));
    QFile(blocker).open(QIODevice::WriteOnly);
    LaunchAtLogin launch(blocker + QStringLiteral("/autostart/tavrin.desktop"),
                         QStringLiteral("/usr/bin/tavrin"));
    launch.configure(true);
    launch.configure(false);
    EXPECT_FALSE(QFile::exists(launch.entryPath()));
}

struct ExecCase {
    const char* name;
    QString executable;
    QByteArray execLine;
};

class LaunchAtLoginExecTest : public testing::TestWithParam<ExecCase> {};

TEST_P(LaunchAtLoginExecTest, quotesTheExecutableAsDesktopEntriesRequire) {
    QTemporaryDir dir(test::testHome() + QStringLiteral("/autostart-XXXXXX"));
    LaunchAtLogin launch(dir.filePath(QStringLiteral("tavrin.desktop")), GetParam().executable);
    launch.configure(true);
    const QByteArray text = read(launch.entryPath());
    EXPECT_TRUE(text.contains("\n" + GetParam().execLine + "\n")) << text.toStdString();
    if (const auto problems = validationProblems(launch.entryPath())) {
        EXPECT_EQ(*problems, QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchAtLoginExecTest,
                         testing::Values(ExecCase{"plain", QStringLiteral("/opt/tavrin/bin/tavrin"),
                                                  "Exec=/opt/tavrin/bin/tavrin"},
                                         ExecCase{"space", QStringLiteral("/home/t/My Apps/tavrin"),
                                                  "Exec=\"/home/t/My Apps/tavrin\""},
                                         ExecCase{"percent", QStringLiteral("/opt/100%/tavrin"),
                                                  "Exec=/opt/100%%/tavrin"},
                                         ExecCase{"dollarAndQuote",
                                                  QStringLiteral("/opt/a$b\"c/tavrin"),
                                                  "Exec=\"/opt/a\\\\$b\\\\\"c/tavrin\""},
                                         ExecCase{"backslash", QStringLiteral("/opt/a\\b/tavrin"),
                                                  "Exec=\"/opt/a\\\\\\\\b/tavrin\""}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
