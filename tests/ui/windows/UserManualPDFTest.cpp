#include "ui/windows/UserManualPDF.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct Recorder {
    QList<QUrl> opened;
    int beeps = 0;

    UserManualPDF manual(const QStringList& candidates) {
        return UserManualPDF(
            candidates, [this](const QUrl& url) { opened << url; }, [this] { ++beeps; });
    }
};

QString writeFile(const QTemporaryDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    return path;
}

TEST(UserManualPDFTest, AMissingManualBeepsAndOpensNothing) {
    QTemporaryDir folder;
    Recorder recorder;
    const UserManualPDF manual =
        recorder.manual({folder.filePath(UserManualPDF::fileName), folder.path()});

    manual.open();

    EXPECT_EQ(recorder.beeps, 1);
    EXPECT_TRUE(recorder.opened.isEmpty());
    EXPECT_TRUE(manual.locate().isEmpty());
}

TEST(UserManualPDFTest, OpensTheFirstCandidateThatExistsAsAFileUrl) {
    QTemporaryDir folder;
    const QString second = writeFile(folder, QStringLiteral("second.pdf"));
    writeFile(folder, QStringLiteral("third.pdf"));
    Recorder recorder;
    const UserManualPDF manual = recorder.manual(
        {folder.filePath(QStringLiteral("first.pdf")), second, folder.filePath("third.pdf")});

    manual.open();

    EXPECT_EQ(recorder.beeps, 0);
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened.front(), QUrl::fromLocalFile(second));
    EXPECT_TRUE(recorder.opened.front().isLocalFile());
}

TEST(UserManualPDFTest, LooksAgainOnEveryOpen) {
    QTemporaryDir folder;
    Recorder recorder;
    const UserManualPDF manual = recorder.manual({folder.filePath(UserManualPDF::fileName)});
    manual.open();
    const QString path = writeFile(folder, UserManualPDF::fileName);
    manual.open();

    EXPECT_EQ(recorder.beeps, 1);
    EXPECT_EQ(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
}

} // namespace
} // namespace tavrin
