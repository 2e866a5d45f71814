/*
 * Checks how the help window ties together its search field, topic list, article and manual
 * button. The selection is kept apart from the list: a search narrows the rows, but the chosen
 * article stays until another topic is chosen. The manual button goes through a real UserManualPDF
 * whose link opener and beep are replaced by recorders, so nothing leaves the test. The view is
 * never shown, which is why visibility is asked with isVisibleTo.
 */
#include "ui/windows/HelpCenterView.h"
#include "monitoring/simulation/RecordingLinkOpener.h"
#include "ui/windows/HelpArticleView.h"
#include "ui/windows/UserManualPDF.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

class HelpCenterViewTest : public ::testing::Test {
protected:
    // Has a single candidate, a path in the temporary folder where no file exists until a test
    // creates one. The beep is replaced by a counter.
    std::shared_ptr<UserManualPDF> manual() {
        return std::make_shared<UserManualPDF>(
            QStringList{folder.filePath(UserManualPDF::fileName)}, links, [this] { ++beeps; });
    }

    // Reads the rows from top to bottom, so a comparison with a list checks the order too.
    QStringList listedTitles() const {
        QStringList titles;
        for (int row = 0; row < view.topicList()->count(); ++row)
            titles << view.topicList()->item(row)->text();
        return titles;
    }

    // Gives null when no article is shown or the widget is of another type, so tests assert on it
    // before using it.
    const HelpArticleView* article() const {
        return qobject_cast<const HelpArticleView*>(view.articleView());
    }

    QTemporaryDir folder;
    std::shared_ptr<RecordingLinkOpener> links = std::make_shared<RecordingLinkOpener>();
    // A reference, so it shows links opened later as well; it holds as long as links keeps
    // pointing to the same opener.
    const QList<QUrl>& opened = links->opened;
    int beeps = 0;
    // Declared last, because its initializer calls manual(), which needs the folder and the links
    // to exist already.
    HelpCenterView view{manual(), ProductConfiguration::ofThisBuild()};
};

TEST_F(HelpCenterViewTest, OpensOnTheWelcomeArticleWithEveryTopicListed) {
    EXPECT_TRUE(view.searchText().isEmpty());
    EXPECT_EQ(view.searchField()->placeholderText(), QStringLiteral("Search help"));
    EXPECT_EQ(view.selection(), HelpTopic(HelpTopic::welcome));
    ASSERT_NE(article(), nullptr);
    EXPECT_EQ(article()->topic(), HelpTopic(HelpTopic::welcome));
    EXPECT_EQ(listedTitles().size(), 9);
    EXPECT_EQ(listedTitles().front(), QStringLiteral("Welcome"));
    // The row must be highlighted too, not only its article shown.
    ASSERT_EQ(view.topicList()->selectedItems().size(), 1);
    EXPECT_EQ(view.topicList()->selectedItems().front()->text(), QStringLiteral("Welcome"));
}

TEST_F(HelpCenterViewTest, TheArticleShowsTitleSummaryAndEveryPointAsPlainText) {
    view.setSelection(HelpTopic::troubleshooting);
    ASSERT_NE(article(), nullptr);
    QStringList texts;
    for (const QLabel* label : article()->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            texts << label->text();
            // QLabel guesses the format by default and would interpret text that looks like
            // markup; plain text rules that out.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Troubleshooting")));
    EXPECT_TRUE(texts.contains(QStringLiteral("No Sound")));
    // The summary repeats the first point, which its section shows too.
    EXPECT_EQ(texts.count(QStringLiteral("Check that the Tavrin bell is still visible in the "
                                         "tray.")),
              2);
    EXPECT_TRUE(texts.contains(QStringLiteral("Open Show Debug Window from the bell menu to check "
                                              "whether lessons were loaded.")));
}

// "zoom" matches only the FAQ, so the selected contact topic loses its row while its article
// remains.
TEST_F(HelpCenterViewTest, ASearchThatNoLongerMatchesKeepsTheSelectionShown) {
    view.setSelection(HelpTopic::contact);
    view.setSearchText(QStringLiteral("zoom"));

    EXPECT_EQ(listedTitles(), QStringList{QStringLiteral("Frequently Asked Questions")});
    EXPECT_EQ(view.selection(), HelpTopic(HelpTopic::contact));
    ASSERT_NE(article(), nullptr);
    EXPECT_EQ(article()->topic(), HelpTopic(HelpTopic::contact));

    view.setSearchText(QStringLiteral("nothing matches this"));
    EXPECT_TRUE(listedTitles().isEmpty());
    EXPECT_EQ(view.selection(), HelpTopic(HelpTopic::contact));

    view.setSearchText(QString());
    // With the search cleared the row is back, and its highlight has to be restored from the
    // selection the view kept.
    EXPECT_EQ(listedTitles().size(), 9);
    ASSERT_EQ(view.topicList()->selectedItems().size(), 1);
    EXPECT_EQ(view.topicList()->selectedItems().front()->text(), QStringLiteral("About & Contact"));
}

// A search without a hit says so in the sidebar, quoting the search as plain text; a long one
// is cut short.
TEST_F(HelpCenterViewTest, ASearchWithoutAHitSaysSoInTheSidebar) {
    const QString longSearch = QString(70, QChar(u'x'));
    // A search and the line it should give; an empty line means that the list is shown. The cases
    // cover a hit, outer spaces that are trimmed, markup quoted as typed, 70 characters cut to 60
    // plus an ellipsis, and an empty search.
    const struct {
        QString search;
        QString said;
    } cases[] = {
        {QStringLiteral("banner"), QString()},
        {QStringLiteral("  xylophone "), QStringLiteral("No help topic matches “xylophone”.")},
        {QStringLiteral("<b>Anna</b>"), QStringLiteral("No help topic matches “<b>Anna</b>”.")},
        {longSearch,
         QStringLiteral("No help topic matches “") + longSearch.left(60) + QStringLiteral("…”.")},
        {QString(), QString()},
    };
    for (const auto& row : cases) {
        view.setSearchText(row.search);
        EXPECT_EQ(view.noMatchText(), row.said) << row.search.toStdString();
        // The list and the line take turns: the list is hidden exactly when there is something to
        // say.
        EXPECT_EQ(view.topicList()->isVisibleTo(&view), row.said.isEmpty())
            << row.search.toStdString();
        bool lineShown = false;
        for (const QLabel* label : view.findChildren<QLabel*>()) {
            // Labels without text would match an expected empty line, so those cases are left out
            // and lineShown stays false.
            if (label->text() == row.said && !row.said.isEmpty()) {
                lineShown = label->isVisibleTo(&view);
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
            }
        }
        EXPECT_EQ(lineShown, !row.said.isEmpty()) << row.search.toStdString();
    }
}

TEST_F(HelpCenterViewTest, ChoosingARowShowsItsArticle) {
    // Rows count from 0, so 6 is the seventh topic, the FAQ.
    view.topicList()->setCurrentRow(6);
    EXPECT_EQ(view.selection(), HelpTopic(HelpTopic::faq));
    ASSERT_NE(article(), nullptr);
    EXPECT_EQ(article()->topic(), HelpTopic(HelpTopic::faq));
}

TEST_F(HelpCenterViewTest, NoSelectionShowsThePlaceholder) {
    view.setSelection(std::nullopt);
    // Without a topic there is no article widget at all, only a label in its place.
    EXPECT_EQ(view.articleView(), nullptr);
    bool placeholderShown = false;
    for (const QLabel* label : view.findChildren<QLabel*>())
        placeholderShown |=
            label->text() == QStringLiteral("No matching help topic") && label->isVisibleTo(&view);
    EXPECT_TRUE(placeholderShown);
}

TEST_F(HelpCenterViewTest, TheManualButtonBeepsWhileThereIsNoManualAndOpensItOnceThereIsOne) {
    EXPECT_EQ(view.manualButton()->text(), QStringLiteral("Open PDF Manual"));
    EXPECT_EQ(view.manualButton()->toolTip(),
              QStringLiteral("Open the printable Tavrin User Manual"));

    view.manualButton()->click();
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(opened.isEmpty());

    // An empty file is enough: the button asks whether the manual exists, not what it contains.
    QFile file(folder.filePath(UserManualPDF::fileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    view.manualButton()->click();
    // The counter runs on from the first click, so 1 means that the second click did not beep.
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(file.fileName())});
    EXPECT_TRUE(view.findChildren<QMessageBox*>().isEmpty());
}

TEST_F(HelpCenterViewTest, AManualThatNothingOpensIsReportedInTheHelpCentre) {
    QFile file(folder.filePath(UserManualPDF::fileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Makes the opener report this reason instead of success.
    links->failure = QStringLiteral("xdg-open is not installed");

    view.manualButton()->click();

    // The box is a child of the view and still there after click() has returned, so reporting the
    // failure does not block the caller.
    const QList<QMessageBox*> boxes = view.findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.front()->text().startsWith(
        QStringLiteral("Could not open the user manual: xdg-open is not installed.")));
    EXPECT_TRUE(boxes.front()->text().endsWith(QFileInfo(file).absoluteFilePath()));
    // The beep is for a missing manual; one that exists but cannot be opened gets the message
    // instead.
    EXPECT_EQ(beeps, 0);
}

} // namespace
} // namespace tavrin
