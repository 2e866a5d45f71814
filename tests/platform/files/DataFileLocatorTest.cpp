/*
 * Checks where a locator built for an executable's folder finds data files: share/tavrin under the
 * install prefix wins over the executable's own folder, and the user's data folder is searched
 * too. The tests build small trees of empty files, since only a file's place matters.
 */
#include "platform/files/DataFileLocator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

void touch(const QString& path) {
    // QFile does not create missing folders, so the parents are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(DataFileLocator, prefersTheInstallPrefixOfTheExecutable) {
    QTemporaryDir root;
    touch(root.filePath("usr/share/tavrin/Glass.wav"));
    touch(root.filePath("usr/bin/Glass.wav"));
    const auto locator = DataFileLocator::forExecutableIn(root.filePath("usr/bin"));
    EXPECT_EQ(locator.find("Glass.wav"), root.filePath("usr/share/tavrin/Glass.wav"));
}

TEST(DataFileLocator, findsFilesBesideTheExecutableInABuildTree) {
    QTemporaryDir build;
    touch(build.filePath("Tavrin-User-Manual.pdf"));
    const auto locator = DataFileLocator::forExecutableIn(build.path());
    EXPECT_EQ(locator.find("Tavrin-User-Manual.pdf"), build.filePath("Tavrin-User-Manual.pdf"));
}

TEST(DataFileLocator, findsNothingForAMissingFileOrAFolderOfThatName) {
    QTemporaryDir build;
    QDir(build.path()).mkdir("Tavrin-User-Manual.pdf");
    const auto locator = DataFileLocator::forExecutableIn(build.filePath("bin"));
    EXPECT_EQ(locator.find("Tavrin-User-Manual.pdf"), std::nullopt);
    EXPECT_EQ(locator.find("Glass.wav"), std::nullopt);
}

TEST(DataFileLocator, looksInTheDataFoldersLast) {
    QTemporaryDir build;
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // Without this variable the path below would start at the root of the file system.
    ASSERT_FALSE(dataHome.isEmpty());
    touch(dataHome + "/tavrin/Glass.wav");
    const auto locator = DataFileLocator::forExecutableIn(build.path());
    EXPECT_EQ(locator.find("Glass.wav"), QDir(dataHome).filePath("tavrin/Glass.wav"));
    // The data folder outlives this test, and a file left there would be found by the tests that
    // expect no Glass.wav.
    QFile::remove(dataHome + "/tavrin/Glass.wav");
}

} // namespace
} // namespace tavrin
