/*
 * Checks the record of shown alerts, in memory and in its file. insert() takes a key, the end of
 * its lesson and the current time; it drops outdated keys and writes the file, which a new object
 * reads back.
 */
#include "monitoring/PresentedAlerts.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The folder comes first because the file path is built from it.
class PresentedAlertsTest : public testing::Test {
protected:
    QTemporaryDir folder{test::testHome() + QStringLiteral("/alerts-XXXXXX")};
    const QString file = PresentedAlerts::defaultFilePath(folder.path());
    const Date lessonEnd = test::at(2026, 3, 2, 10, 50);
};

TEST_F(PresentedAlertsTest, keysOutliveTheProcessInTheirFile) {
    EXPECT_EQ(file, folder.path() + QStringLiteral("/Tavrin/presented-alerts.json"));
    // A temporary object, gone after this statement. The "Tavrin" folder does not exist yet, so
    // insert() has to create it.
    PresentedAlerts(file).insert(QStringLiteral("prepare|Anna|Zoom|90"), lessonEnd,
                                 lessonEnd - 3000);
    const PresentedAlerts reread(file);
    EXPECT_TRUE(reread.contains(QStringLiteral("prepare|Anna|Zoom|90")));
    EXPECT_FALSE(reread.contains(QStringLiteral("startNow|Anna|Zoom|90")));
}

TEST_F(PresentedAlertsTest, keysAreForgottenADayAfterTheirLessonEnded) {
    PresentedAlerts alerts(file);
    alerts.insert(QStringLiteral("old"), lessonEnd, lessonEnd - 3000);
    // Here the current time is exactly at the limit for "old", which still counts as kept.
    alerts.insert(QStringLiteral("kept"), lessonEnd + PresentedAlerts::keptAfterLessonEnd,
                  lessonEnd + PresentedAlerts::keptAfterLessonEnd);
    EXPECT_TRUE(alerts.contains(QStringLiteral("old")));
    // One second past the limit "old" goes; "kept" ended later and stays.
    alerts.insert(QStringLiteral("new"), lessonEnd + 2 * 86400,
                  lessonEnd + PresentedAlerts::keptAfterLessonEnd + 1);
    EXPECT_FALSE(alerts.contains(QStringLiteral("old")));
    EXPECT_TRUE(alerts.contains(QStringLiteral("kept")));
    EXPECT_EQ(alerts.size(), 2);
}

TEST_F(PresentedAlertsTest, anUnreadableFileCountsAsNoneAndIsReplacedAtTheNextAlert) {
    // QFile does not create missing folders.
    QDir().mkpath(folder.filePath(QStringLiteral("Tavrin")));
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not json");
    broken.close();
    PresentedAlerts alerts(file);
    EXPECT_EQ(alerts.size(), 0);
    alerts.insert(QStringLiteral("prepare|Anna|Zoom|90"), lessonEnd, lessonEnd - 3000);
    // Read by a new object, so the key must come from the rewritten file.
    EXPECT_TRUE(PresentedAlerts(file).contains(QStringLiteral("prepare|Anna|Zoom|90")));
}

TEST_F(PresentedAlertsTest, withoutAFileNothingIsWritten) {
    PresentedAlerts alerts;
    alerts.insert(QStringLiteral("prepare|Anna|Zoom|90"), lessonEnd, lessonEnd - 3000);
    EXPECT_TRUE(alerts.contains(QStringLiteral("prepare|Anna|Zoom|90")));
    // The keys stay in memory; even the default path stays unused.
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
} // namespace tavrin
