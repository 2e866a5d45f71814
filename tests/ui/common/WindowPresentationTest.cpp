/*
 * Checks how WindowPresentation opens, reuses, places and closes the application's windows, one
 * for each identifier. A test registers a content factory for an identifier, calls open() with an
 * AppWindow, and looks at the widget that openWindow() returns for the same identifier. The
 * factory counts its calls, which shows whether a window was kept or made anew. Geometry,
 * scrolling and deletion partly happen in later events, so the tests process events or deliver the
 * deferred deletion before they check.
 */
#include "ui/common/WindowPresentation.h"
#include "ui/common/WindowPlacement.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Each test gets its own WindowPresentation and a counter starting at 0, so the first content made
// is "content 1".
class WindowPresentationTest : public ::testing::Test {
protected:
    // Every factory call makes a new label, so a test can tell fresh content from kept.
    void registerCountingContent(const AppWindow& window) {
        // The factory refers to the fixture, and the count goes up when it runs, not when it is
        // registered.
        windows.registerContent(window.identifier, [this] {
            ++contentsMade;
            return std::make_unique<QLabel>(QStringLiteral("content %1").arg(contentsMade));
        });
    }

    // Gives a null string when the window has no label, so a missing content fails the comparison
    // instead of crashing the test.
    static QString contentText(QWidget* window) {
        const auto* label = window->findChild<QLabel*>();
        return label ? label->text() : QString();
    }

    WindowPresentation windows;
    int contentsMade = 0;
};

TEST_F(WindowPresentationTest, OpensAWindowWithItsTitleDefaultSizeAndContent) {
    registerCountingContent(AppWindow::about());
    windows.open(AppWindow::about());
    QWidget* window = windows.openWindow(QStringLiteral("about"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("About Tavrin"));
    EXPECT_EQ(window->size(), QSize(460, 430));
    EXPECT_EQ(contentText(window), QStringLiteral("content 1"));
}

// Every window opens inside the screen's available area, with its decoration: one that fits
// at its default size, centred; one taller than the screen, shrunk to it.
TEST_F(WindowPresentationTest, EveryWindowOpensInsideTheAvailableArea) {
    // The available area leaves out panels and docks, and depends on the machine the test runs on.
    // The expected sizes are therefore computed from it and not written down.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (const AppWindow& each : {AppWindow::about(), AppWindow::help(), AppWindow::settings(),
                                  AppWindow::setup(), AppWindow::debug()}) {
        registerCountingContent(each);
        windows.open(each);
        QWidget* window = windows.openWindow(each.identifier);
        ASSERT_NE(window, nullptr);
        // Lets the pending events of showing the window take effect before its geometry is read.
        QCoreApplication::processEvents();
        const QRect withDecoration =
            window->geometry().marginsAdded(WindowPlacement::assumedDecoration);
        EXPECT_TRUE(available.contains(withDecoration))
            << each.identifier.toStdString() << " at " << withDecoration.y() << " with "
            << withDecoration.height() << " in " << available.height();
        // Width and height are bounded separately. A default of 620 x 900 in an area that leaves
        // 733 points of height inside the decoration would open as 620 x 733.
        EXPECT_EQ(window->size(), each.defaultSize.boundedTo(available.size().shrunkBy(
                                      WindowPlacement::assumedDecoration)))
            << each.identifier.toStdString();
        EXPECT_EQ(window->geometry().marginsAdded(WindowPlacement::assumedDecoration).center(),
                  available.center())
            << each.identifier.toStdString();
    }
}

TEST_F(WindowPresentationTest, OpeningTwiceGivesOneWindowBroughtToTheFront) {
    registerCountingContent(AppWindow::help());
    windows.open(AppWindow::help());
    QWidget* first = windows.openWindow(QStringLiteral("help"));
    ASSERT_NE(first, nullptr);
    // Minimised and given a size other than the default, so the second open() has something to
    // restore and something it must leave alone.
    first->showMinimized();
    first->resize(700, 500);

    windows.open(AppWindow::help());
    EXPECT_EQ(windows.openWindow(QStringLiteral("help")), first);
    EXPECT_EQ(contentsMade, 1);
    EXPECT_FALSE(first->isMinimized());
    EXPECT_TRUE(first->isVisible());
    // The user's size stays; the default applies only when the window is first shown.
    EXPECT_EQ(first->size(), QSize(700, 500));
    // Counts visible windows by title, which would also reveal a second window that openWindow()
    // does not return.
    int helpWindows = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        helpWindows +=
            widget->isVisible() && widget->windowTitle() == QStringLiteral("Tavrin Help");
    EXPECT_EQ(helpWindows, 1);
}

TEST_F(WindowPresentationTest, ClosingDeletesTheWindowAndReopeningStartsAfresh) {
    registerCountingContent(AppWindow::about());
    windows.open(AppWindow::about());
    // A QPointer becomes null when its widget is deleted, so it can be tested after the window is
    // gone, where a plain pointer would dangle.
    QPointer<QWidget> first = windows.openWindow(QStringLiteral("about"));
    ASSERT_TRUE(first);
    first->close();
    // close() leaves the deletion as a posted event, which is delivered here because no event loop
    // runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_EQ(windows.openWindow(QStringLiteral("about")), nullptr);

    windows.open(AppWindow::about());
    QWidget* second = windows.openWindow(QStringLiteral("about"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(contentText(second), QStringLiteral("content 2"));
}

TEST_F(WindowPresentationTest, EachIdentifierHasItsOwnWindow) {
    // No content is registered for either identifier; titles and sizes come from the AppWindow
    // alone.
    windows.open(AppWindow::help());
    windows.open(AppWindow::setup());
    QWidget* help = windows.openWindow(QStringLiteral("help"));
    QWidget* setup = windows.openWindow(QStringLiteral("setup"));
    ASSERT_NE(help, nullptr);
    ASSERT_NE(setup, nullptr);
    EXPECT_NE(help, setup);
    EXPECT_EQ(setup->windowTitle(), QStringLiteral("Welcome to Tavrin"));
    EXPECT_EQ(setup->size(), QSize(680, 500));
}

TEST_F(WindowPresentationTest, AnIdentifierWithoutContentOpensAnEmptyWindowWithItsTitle) {
    // Built by hand with a title and a size of its own, to show that open() takes both from the
    // value it is given.
    const AppWindow debug{QStringLiteral("debug"), QStringLiteral("Debug"), {500, 400}};
    windows.open(debug);
    QWidget* window = windows.openWindow(QStringLiteral("debug"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Debug"));
    EXPECT_EQ(window->size(), QSize(500, 400));
    EXPECT_TRUE(window->findChildren<QWidget*>().isEmpty());
}

// A window opened for a part of it is scrolled to that part, also when it was open already.
TEST_F(WindowPresentationTest, OpeningForAPartScrollsThePageToIt) {
    // Eight cards of at least 300 points make the page at least 2400 high, so it has to scroll.
    // The third card carries the object name by which the window finds the part, and the five
    // cards below it leave room to scroll its top up to the top of the view.
    windows.registerContent(AppWindow::settings().identifier, [] {
        auto page = std::make_unique<QScrollArea>();
        page->setWidgetResizable(true);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        for (int card = 0; card < 8; ++card) {
            auto* label = new QLabel(QStringLiteral("card %1").arg(card));
            label->setMinimumHeight(300);
            column->addWidget(label);
            if (card == 2)
                label->setObjectName(AppWindow::calendarSettings().part);
        }
        page->setWidget(content);
        return page;
    });
    // First opened without a part, which must leave the page at its top. That gives the later
    // scroll a known start.
    windows.open(AppWindow::settings());
    QCoreApplication::processEvents();
    QWidget* window = windows.openWindow(QStringLiteral("settings"));
    ASSERT_NE(window, nullptr);
    const auto* page = window->findChild<QScrollArea*>();
    const QWidget* part = window->findChild<QWidget*>(AppWindow::calendarSettings().part);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(page->verticalScrollBar()->value(), 0);

    // calendarSettings() shares the identifier "settings", so this reaches the window that is
    // already open and only moves its page.
    windows.open(AppWindow::calendarSettings());
    QCoreApplication::processEvents();
    EXPECT_EQ(windows.openWindow(QStringLiteral("settings")), window);
    EXPECT_GT(page->verticalScrollBar()->value(), 0);
    // The card's top left corner in viewport coordinates: 0 means that the card begins exactly at
    // the top edge, not merely somewhere in view.
    EXPECT_EQ(part->mapTo(page->viewport(), QPoint()).y(), 0);
}

} // namespace
} // namespace tavrin
