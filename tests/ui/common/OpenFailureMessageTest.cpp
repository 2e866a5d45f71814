/*
 * Checks the message boxes shown when a link or a file could not be opened, and the handler that
 * shows one only after a failure. The first test calls the show functions directly and inspects
 * the boxes they return; the second runs the handler with a success and then an error, and finds
 * its box among the application's top-level widgets. Both need a QApplication, and the second uses
 * the application-wide clipboard, so it empties that first.
 */
#include "ui/common/OpenFailureMessage.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Hidden boxes are left out, so a box that is closed but not yet deleted does not count.
QList<QMessageBox*> topLevelBoxes() {
    QList<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            boxes << box;
    }
    return boxes;
}

TEST(OpenFailureMessage, saysWhatDidNotOpenWhyAndWhereAsPlainTextOverTheAskingWindow) {
    // A link from a calendar may hold what would be markup.
    const QUrl link(QStringLiteral("https://zoom.us/j/1?name=<b>Anna</b>"));
    // Declared before the boxes that take it as parent: they are its children, and are deleted
    // with it when the test ends.
    QWidget window;
    const struct {
        const char* name;
        QMessageBox* box;
        QString text;
    } cases[] = {
        {"meetingLink",
         OpenFailureMessage::showMeetingLink(&window, link, "no application opens it"),
         "Could not open the meeting link: no application opens it.\n\nIt is copied: paste it "
         "into your browser.\nhttps://zoom.us/j/1?name=%3Cb%3EAnna%3C/b%3E"},
        {"file",
         OpenFailureMessage::showFile(&window, "the log folder",
                                      QUrl::fromLocalFile("/home/a/.local/state/Logs/Tavrin"),
                                      "xdg-open is not installed"),
         "Could not open the log folder: xdg-open is not installed.\n\nIt is "
         "here:\n/home/a/.local/state/Logs/Tavrin"},
    };
    // The link's expected text has %3C and %3E for the angle brackets, as QUrl writes them, so the
    // user can paste it as a valid address.
    for (const auto& c : cases) {
        EXPECT_EQ(c.box->parentWidget(), &window) << c.name;
        EXPECT_EQ(c.box->text(), c.text) << c.name;
        EXPECT_EQ(c.box->textFormat(), Qt::PlainText) << c.name;
        EXPECT_TRUE(c.box->textInteractionFlags().testFlag(Qt::TextSelectableByMouse)) << c.name;
        EXPECT_EQ(c.box->windowModality(), Qt::WindowModal) << c.name;
        EXPECT_TRUE(c.box->testAttribute(Qt::WA_DeleteOnClose)) << c.name;
    }
}

TEST(OpenFailureMessage, aJoinOfTheTrayShowsTheLinkOnlyWhenItDidNotOpen) {
    const QUrl link(QStringLiteral("https://meet.google.com/abc-defg-hij"));
    QGuiApplication::clipboard()->clear();
    // An empty pair of braces makes a std::expected that holds success, so neither a box nor a
    // copied link may follow.
    OpenFailureMessage::reportingMeetingLink(link)({});
    EXPECT_TRUE(topLevelBoxes().isEmpty());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

    OpenFailureMessage::reportingMeetingLink(link)(
        std::unexpected(QStringLiteral("no application opens it")));
    const QList<QMessageBox*> boxes = topLevelBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.front()->text().endsWith(QStringLiteral("\n") + link.toString()));
    // On the clipboard already, to paste into the browser.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), link.toString());
    const QPointer<QMessageBox> box = boxes.front();
    box->close();
    // Closing only posts the deletion. No event loop runs here to carry it out, so the posted
    // DeferredDelete is delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
}

} // namespace
} // namespace tavrin
