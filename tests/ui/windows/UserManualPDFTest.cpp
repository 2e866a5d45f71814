#include "ui/windows/UserManualPDF.h"
#include "monitoring/simulation/RecordingLinkOpener.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct Recorder {
    std::shared_ptr<RecordingLinkOpener> links = std::make_shared<RecordingLinkOpener>();
    const QList<QUrl>& opened = links->opened;
    int beeps = 0;

    UserManualPDF manual(const QStringList& candidates) {
        return UserManualPDF(candidates, links, [this] { ++beeps; });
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

    manual.open(nullptr);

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

    manual.open(nullptr);

    EXPECT_EQ(recorder.beeps, 0);
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened.front(), QUrl::fromLocalFile(second));
    EXPECT_TRUE(recorder.opened.front().isLocalFile());
}

TEST(UserManualPDFTest, LooksAgainOnEveryOpen) {
    QTemporaryDir folder;
    Recorder recorder;
    const UserManualPDF manual = recorder.manual({folder.filePath(UserManualPDF::fileName)});
    manual.open(nullptr);
    const QString path = writeFile(folder, UserManualPDF::fileName);
    manual.open(nullptr);

    EXPECT_EQ(recorder.beeps, 1);
    EXPECT_EQ(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
}

TEST(UserManualPDFTest, AManualThatNothingOpensIsReportedWithItsPathOverTheAskingWindow) {
    QTemporaryDir folder;
    const QString path = writeFile(folder, UserManualPDF::fileName);
    Recorder recorder;
    recorder.links->failure = QStringLiteral("no application opens it");
    QWidget window;

    recorder.manual({path}).open(&window);

    EXPECT_EQ(recorder.beeps, 0);
    const QList<QMessageBox*> boxes = window.findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.front()->text(),
              QStringLiteral("Could not open the user manual: no application opens it.\n\nIt is "
                             "here:\n") +
                  path);
}

} // namespace
} // namespace tavrin
