/*
 * Checks reading the last lines of a log, from one file or from an older and a newer one joined,
 * with results in file order, oldest first.
 */
#include "diagnostics/LogFileTail.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The name is fixed, so a second call on the same folder overwrites the first file; two files at
// once need two folders. EXPECT is used because ASSERT only compiles in a function returning void.
QString writeLines(const QTemporaryDir& folder, int count, const QByteArray& filler = {}) {
    const QString path = folder.filePath(QStringLiteral("log.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    for (int i = 1; i <= count; ++i)
        file.write("line " + QByteArray::number(i) + filler + '\n');
    return path;
}

TEST(LogFileTailTest, TheLastLinesOfALongFileOldestFirst) {
    QTemporaryDir folder;
    // Long lines, so the tail spans several of the reader's chunks.
    const QString path = writeLines(folder, 5000, QByteArray(700, 'x'));
    const QStringList tail = lastLinesOfFile(path, 200);
    ASSERT_EQ(tail.size(), 200);
    // The last 200 of 5000 lines begin at 5000 - 200 + 1 = 4801.
    EXPECT_TRUE(tail.front().startsWith(QStringLiteral("line 4801x")));
    EXPECT_TRUE(tail.back().startsWith(QStringLiteral("line 5000x")));
}

TEST(LogFileTailTest, AShortFileIsReturnedWhole) {
    QTemporaryDir folder;
    EXPECT_EQ(lastLinesOfFile(writeLines(folder, 3), 200),
              (QStringList{"line 1", "line 2", "line 3"}));
}

TEST(LogFileTailTest, AMissingFileOrNoLinesWantedGivesNothing) {
    QTemporaryDir folder;
    EXPECT_TRUE(lastLinesOfFile(folder.filePath(QStringLiteral("none.log")), 10).isEmpty());
    EXPECT_TRUE(lastLinesOfFile(writeLines(folder, 3), 0).isEmpty());
}

TEST(LogFileTailTest, ExactlyTheWantedNumberOfLines) {
    QTemporaryDir folder;
    EXPECT_EQ(lastLinesOfFile(writeLines(folder, 2), 2), (QStringList{"line 1", "line 2"}));
}

TEST(LogFileTailTest, ARotatedLogIsContinuedFromItsOlderCopy) {
    QTemporaryDir older;
    QTemporaryDir newer;
    const QString olderPath = writeLines(older, 300, "-old");
    const QString newerPath = writeLines(newer, 50);
    // Files are given oldest first. The newer one supplies its 50 lines and the older one the
    // remaining 150, which are 151 to 300.
    const QStringList tail = lastLinesOfFiles({olderPath, newerPath}, 200);
    ASSERT_EQ(tail.size(), 200);
    EXPECT_EQ(tail.front(), QStringLiteral("line 151-old"));
    EXPECT_EQ(tail[149], QStringLiteral("line 300-old"));
    EXPECT_EQ(tail[150], QStringLiteral("line 1"));
    EXPECT_EQ(tail.back(), QStringLiteral("line 50"));
    // A missing older file adds nothing and does not fail the call, as when the log has not
    // rotated yet.
    EXPECT_EQ(lastLinesOfFiles({older.filePath("missing"), newerPath}, 200).size(), 50);
}

} // namespace
} // namespace tavrin
