/*
 * Checks which manual file is opened from an ordered list of candidate paths and what the user
 * notices when that fails. UserManualPDF takes the first candidate that is a file; with none it
 * beeps, and if the opener fails it shows a message over the asking window. A Recorder replaces
 * the opener and the beep, so the tests only compare what was recorded. The language tests add the
 * step before: fileNamesFor turns UI languages into file names, which become the candidates.
 */
#include "ui/windows/UserManualPDF.h"
#include "monitoring/simulation/RecordingLinkOpener.h"

#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The beep callback points back to this object, so a Recorder must stay in place and outlive the
// manuals it made.
struct Recorder {
    std::shared_ptr<RecordingLinkOpener> links = std::make_shared<RecordingLinkOpener>();
    // Bound to the opener's list, so it must be declared after links and shows later entries
    // without a new call.
    const QList<QUrl>& opened = links->opened;
    int beeps = 0;

    // Manuals made by one Recorder add to the same counter and the same list.
    UserManualPDF manual(const QStringList& candidates) {
        return UserManualPDF(candidates, links, [this] { ++beeps; });
    }
};

// Returns the full path, ready to be used as a candidate. The file is flushed and closed when the
// QFile goes out of scope.
QString writeFile(const QTemporaryDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    QFile file(path);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot stand
    // in a function that returns one.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    return path;
}

TEST(UserManualPDFTest, AMissingManualBeepsAndOpensNothing) {
    QTemporaryDir folder;
    Recorder recorder;
    // The second candidate exists but is a folder, so existing is not enough: it has to be a file.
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
    // Exists as well, so opening second.pdf proves that the order of the candidates decides, with
    // the missing first.pdf passed over.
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

// One object is opened before and after the file appears. A single beep followed by one opened
// link shows that the search result is not kept from the first call.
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

    // The UserManualPDF is a temporary and gone after this statement; the message box belongs to
    // the window, so it is still there to be examined.
    recorder.manual({path}).open(&window);

    EXPECT_EQ(recorder.beeps, 0);
    const QList<QMessageBox*> boxes = window.findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.front()->text(),
              QStringLiteral("Could not open the user manual: no application opens it.\n\nIt is "
                             "here:\n") +
                  path);
}

// Which manual opens for the UI languages of a desktop, in a folder holding the English and
// the Simplified Chinese manuals (or, where said, the English one alone).
struct LanguageCase {
    // Becomes part of the test's name, so it must be unique and consist of letters, digits or
    // underscores.
    const char* name;
    QStringList uiLanguages;
    // Only the file name; the folder is a new temporary one in each test.
    const char* opened;
    bool chineseInstalled = true;
};

class UserManualPDFLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(UserManualPDFLanguageTest, OpensTheManualOfTheFirstLanguageThatHasOne) {
    const LanguageCase& example = GetParam();
    QTemporaryDir folder;
    // The English manual is present in every case, so there is something to open whatever the
    // languages are.
    writeFile(folder, UserManualPDF::fileName);
    if (example.chineseInstalled)
        writeFile(folder, QStringLiteral("Tavrin-User-Manual.zh_CN.pdf"));
    QStringList candidates;
    // The names depend on the languages alone, not on what is installed. Joining them to the
    // folder in the same order keeps the preference for the search.
    for (const QString& name : UserManualPDF::fileNamesFor(example.uiLanguages))
        candidates << folder.filePath(name);
    Recorder recorder;

    recorder.manual(candidates).open(nullptr);

    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened.front().fileName(), QString::fromLatin1(example.opened));
}

// Singapore and Malaysia get the Simplified Chinese manual, while Taiwan falls back to English.
// English before Chinese opens the English one, but French, which has no manual, lets the Chinese
// after it win. If the Chinese file is not installed, its candidate is passed over and the English
// one opens, as it does for an empty list.
INSTANTIATE_TEST_SUITE_P(
    Desktops, UserManualPDFLanguageTest,
    ::testing::Values(
        LanguageCase{"zhCN", QLocale(QStringLiteral("zh_CN")).uiLanguages(),
                     "Tavrin-User-Manual.zh_CN.pdf"},
        LanguageCase{"zhSingapore", {QStringLiteral("zh-SG")}, "Tavrin-User-Manual.zh_CN.pdf"},
        LanguageCase{"zhMalaysia", {QStringLiteral("zh-Hans-MY")}, "Tavrin-User-Manual.zh_CN.pdf"},
        LanguageCase{"zhTaiwanHasNone", {QStringLiteral("zh-TW")}, "Tavrin-User-Manual.pdf"},
        LanguageCase{"enUS", QLocale(QStringLiteral("en_US")).uiLanguages(),
                     "Tavrin-User-Manual.pdf"},
        LanguageCase{"C", QLocale::c().uiLanguages(), "Tavrin-User-Manual.pdf"},
        LanguageCase{"englishBeforeChinese",
                     {QStringLiteral("en-GB"), QStringLiteral("zh-CN")},
                     "Tavrin-User-Manual.pdf"},
        LanguageCase{"frenchHasNoneThenChinese",
                     {QStringLiteral("fr-FR"), QStringLiteral("zh-CN")},
                     "Tavrin-User-Manual.zh_CN.pdf"},
        LanguageCase{
            "chineseNotInstalled", {QStringLiteral("zh-CN")}, "Tavrin-User-Manual.pdf", false},
        LanguageCase{"none", {}, "Tavrin-User-Manual.pdf"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) {
        // Names the tests after their cases, where gtest would otherwise number them.
        return std::string(info.param.name);
    });

} // namespace
} // namespace tavrin
