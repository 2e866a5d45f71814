/*
 * Walks the five-page first-run window by clicking its buttons and checks the page shown, the
 * stored "completed" setting and how the window closes. The fixture keeps settings in a temporary
 * INI file, records which windows are asked for and counts closes. Pages are numbered from 0 to 4,
 * so four clicks on the forward button reach the last page and a fifth finishes. Only that fifth
 * click may store the setting, and it must do so before the close action runs.
 */
#include "ui/windows/FirstRunSetupView.h"
#include "settings/AppSettings.h"
#include "ui/windows/SetupPageIndicator.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Keeps only the identifiers, in the order of the requests, and opens nothing.
class RecordingWindows final : public WindowOpening {
public:
    void open(const AppWindow& window) override { opened.append(window.identifier); }
    QStringList opened;
};

class FirstRunSetupViewTest : public ::testing::Test {
protected:
    // The close action reads the setting at the moment it is called, which is how a test can tell
    // that it was stored first. Each call builds a new view on the same settings.
    std::unique_ptr<FirstRunSetupView> openWindow() {
        return std::make_unique<FirstRunSetupView>(settings, windows, [this] {
            ++closes;
            completedWhenClosed = settings->hasCompletedWelcome();
        });
    }

    // These three members build on one another in this order: the folder gives the path, the store
    // opens it, and the settings wrap the store. The user's real settings are not touched.
    QTemporaryDir folder;
    std::shared_ptr<QSettings> store = std::make_shared<QSettings>(
        folder.filePath(QStringLiteral("settings.conf")), QSettings::IniFormat);
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(store, nullptr);
    RecordingWindows windows;
    int closes = 0;
    // Starts as false, so a close that comes before the setting is stored leaves it false.
    bool completedWhenClosed = false;
};

TEST_F(FirstRunSetupViewTest, TheFirstPageHasBackDisabledAndTheWideCapsuleFirst) {
    const auto view = openWindow();
    EXPECT_EQ(view->step(), 0);
    EXPECT_EQ(view->shownTitle(), QStringLiteral("Welcome to Tavrin"));
    EXPECT_FALSE(view->backButton()->isEnabled());
    EXPECT_EQ(view->forwardButton()->text(), QStringLiteral("Continue"));
    const QList<QRect> capsules = view->pageIndicator()->capsules();
    // Asserted, because the lines below index up to the fifth capsule.
    ASSERT_EQ(capsules.size(), 5);
    EXPECT_EQ(capsules[0].size(), QSize(26, 8));
    for (int page = 1; page < 5; ++page)
        EXPECT_EQ(capsules[page].size(), QSize(8, 8));
    // QRect::right() is left + width - 1, hence the extra 1. A capsule 26 wide at x = 0 has
    // right() = 25; with the next one at 34, the gap is 34 - 25 - 1 = 8.
    EXPECT_EQ(capsules[1].left() - capsules[0].right() - 1, 8);
}

TEST_F(FirstRunSetupViewTest, ContinueAdvancesOnePageAtATimeAndBackReturns) {
    const auto view = openWindow();
    const QStringList titles{"Welcome to Tavrin", "Connect Your Calendars",
                             "Check Your Notifications", "Choose Your Preferences",
                             "You Are Ready"};
    // Starts at 1 because each pass clicks before it checks; the last pass ends on page 4, where
    // the button changes to "Finish".
    for (int page = 1; page < 5; ++page) {
        view->forwardButton()->click();
        EXPECT_EQ(view->step(), page);
        EXPECT_EQ(view->shownTitle(), titles[page]);
        EXPECT_TRUE(view->backButton()->isEnabled());
        EXPECT_EQ(view->pageIndicator()->capsules()[page].width(), 26);
    }
    EXPECT_EQ(view->forwardButton()->text(), QStringLiteral("Finish"));
    view->backButton()->click();
    EXPECT_EQ(view->step(), 3);
    EXPECT_EQ(view->forwardButton()->text(), QStringLiteral("Continue"));
    // Reaching the last page and going back neither closes the window nor marks the setup as
    // completed.
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(settings->hasCompletedWelcome());
}

TEST_F(FirstRunSetupViewTest, FinishStoresTheSettingBeforeTheWindowCloses) {
    const auto view = openWindow();
    for (int page = 0; page < 4; ++page)
        view->forwardButton()->click();
    view->forwardButton()->click();

    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(completedWhenClosed);
    // Writes pending changes to the file before a separate QSettings object looks for the key
    // under its literal name.
    store->sync();
    EXPECT_TRUE(QSettings(store->fileName(), QSettings::IniFormat)
                    .value(QStringLiteral("hasCompletedWelcome"))
                    .toBool());
}

TEST_F(FirstRunSetupViewTest,
       ClosingWithoutFinishingChangesNothingAndReopeningStartsAtTheFirstPage) {
    auto view = openWindow();
    view->forwardButton()->click();
    view->forwardButton()->click();
    // Destroying the view stands for closing it halfway, on page 2.
    view.reset();
    EXPECT_FALSE(settings->hasCompletedWelcome());
    // The key must be absent, not merely false: leaving early writes nothing at all.
    EXPECT_FALSE(store->contains(QStringLiteral("hasCompletedWelcome")));

    // Even with the setup marked as completed, a new view starts on page 0, so the page does not
    // depend on the setting.
    settings->setHasCompletedWelcome(true);
    view = openWindow();
    EXPECT_EQ(view->step(), 0);
    EXPECT_EQ(view->shownTitle(), QStringLiteral("Welcome to Tavrin"));
}

// Uses the constructor without a close action. The view lives on the stack, so closing may only
// hide it; a view that deleted itself would break the test.
TEST_F(FirstRunSetupViewTest, WithoutACloseActionFinishClosesItsOwnWindow) {
    FirstRunSetupView view(settings, windows);
    view.show();
    for (int page = 0; page < 5; ++page)
        view.forwardButton()->click();
    EXPECT_TRUE(settings->hasCompletedWelcome());
    EXPECT_FALSE(view.isVisible());
}

TEST_F(FirstRunSetupViewTest, OnlyTheCalendarPageOffersTheCalendarSettings) {
    const auto view = openWindow();
    for (int page = 0; page < 5; ++page) {
        view->showStep(page);
        // The window is never shown here, so isVisible() would be false on every page. isVisibleTo
        // asks whether the button would appear if its window did.
        EXPECT_EQ(view->calendarSettingsButton()->isVisibleTo(view.get()), page == 1) << page;
    }
    view->showStep(1);
    EXPECT_EQ(view->calendarSettingsButton()->text(), QStringLiteral("Open Calendar Settings"));
    view->calendarSettingsButton()->click();
    EXPECT_EQ(windows.opened, QStringList{QStringLiteral("settings")});
    // Asking for the settings window leaves the setup on the page it was on.
    EXPECT_EQ(view->step(), 1);
}

TEST_F(FirstRunSetupViewTest, TheButtonsStayInOnePlaceFromPageToPage) {
    const auto view = openWindow();
    // One fixed size for all pages, and a shown window, so that the layout really places the
    // widgets.
    view->resize(680, 500);
    view->show();
    // Turns a point inside a button into view coordinates, which makes widgets with different
    // parents comparable.
    const auto inView = [&view](const QWidget* button, QPoint corner) {
        return button->mapTo(view.get(), corner);
    };
    QList<QPoint> first;
    for (int page = 0; page < 5; ++page) {
        view->showStep(page);
        // Lets pending layout work run; positions read before it could still be those of the
        // previous page.
        QCoreApplication::processEvents();
        // "Finish" may be wider than "Continue": the right edges stay.
        const QList<QPoint> places{
            inView(view->backButton(), QPoint(0, 0)),
            inView(view->forwardButton(), QPoint(view->forwardButton()->width(), 0)),
            inView(view->calendarSettingsButton(), QPoint(0, 0)),
            inView(view->pageIndicator(), QPoint(0, 0))};
        if (page == 0)
            first = places;
        // Page 0 sets the reference. The calendar button is measured on pages that hide it too, so
        // its space has to stay reserved there.
        EXPECT_EQ(places, first) << "page " << page;
    }
}

} // namespace
} // namespace tavrin
