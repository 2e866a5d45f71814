#include "platform/calendar/CalendarStoreFactory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tavrin {
namespace {

void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

void renameOver(const QString& from, const QString& to) {
    ASSERT_EQ(::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
}

struct SwitchCase {
    const char* name;
    // Whether the watched path is a symbolic link to the first folder, or the folder itself.
    bool throughALink;
    // Makes the watched path name the second folder.
    std::function<void(const QTemporaryDir& root, const QString& watched)> switchOver;
    // Where the first folder is then.
    const char* firstFolderAfter;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class InotifyFolderWatchSwitch : public ::testing::TestWithParam<SwitchCase> {};

// When the watched path comes to name another folder, the watch says that anything may have
// changed and from then on reports the changes of the folder the path names.
TEST_P(InotifyFolderWatchSwitch, followsThePathToItsNewFolder) {
    QTemporaryDir root;
    const QString first = root.filePath("first");
    ASSERT_TRUE(QDir().mkpath(first));
    ASSERT_TRUE(QDir().mkpath(root.filePath("second")));
    QString watched = first;
    if (GetParam().throughALink) {
        watched = root.filePath("calendars");
        ASSERT_TRUE(QFile::link(first, watched));
    }
    const std::unique_ptr<FolderWatch> watch =
        CalendarStoreFactory::folderWatch()(QFile::encodeName(watched));
    ASSERT_TRUE(watch->isWatching());
    writeFile(first + "/before.ics", "x");
    EXPECT_EQ(watch->takeChanges().names, QSet<QByteArray>{"before.ics"});

    GetParam().switchOver(root, watched);
    EXPECT_TRUE(watch->takeChanges().unknown);
    EXPECT_TRUE(watch->isWatching());
    writeFile(watched + "/after.ics", "y");
    ASSERT_TRUE(QFile::exists(root.filePath(GetParam().firstFolderAfter) + "/before.ics"));
    writeFile(root.filePath(GetParam().firstFolderAfter) + "/before.ics", "changed");
    const FolderWatch::Changes changes = watch->takeChanges();
    EXPECT_FALSE(changes.unknown);
    EXPECT_EQ(changes.names, QSet<QByteArray>{"after.ics"});
    EXPECT_TRUE(watch->takeChanges().names.isEmpty());
}

const SwitchCase switchCases[] = {
    {"link_switched", true,
     [](const QTemporaryDir& root, const QString& watched) {
         ASSERT_TRUE(QFile::link(root.filePath("second"), root.filePath("new-link")));
         renameOver(root.filePath("new-link"), watched);
     },
     "first"},
    {"folder_replaced", false,
     [](const QTemporaryDir& root, const QString& watched) {
         renameOver(watched, root.filePath("first-moved"));
         renameOver(root.filePath("second"), watched);
     },
     "first-moved"},
};

INSTANTIATE_TEST_SUITE_P(Switches, InotifyFolderWatchSwitch, ::testing::ValuesIn(switchCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
