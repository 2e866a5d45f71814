#include "ui/windows/FirstRunSetupView.h"
#include "settings/AppSettings.h"
#include "ui/windows/SetupPageIndicator.h"

#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

class FirstRunSetupViewTest : public ::testing::Test {
protected:
    std::unique_ptr<FirstRunSetupView> openWindow() {
        return std::make_unique<FirstRunSetupView>(settings, [this] {
            ++closes;
            completedWhenClosed = settings->hasCompletedWelcome();
        });
    }

    QTemporaryDir folder;
    std::shared_ptr<QSettings> store = std::make_shared<QSettings>(
        folder.filePath(QStringLiteral("settings.conf")), QSettings::IniFormat);
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(store, nullptr);
    int closes = 0;
    bool completedWhenClosed = false;
};

TEST_F(FirstRunSetupViewTest, TheFirstPageHasBackDisabledAndTheWideCapsuleFirst) {
    const auto view = openWindow();
    EXPECT_EQ(view->step(), 0);
    EXPECT_EQ(view->shownTitle(), QStringLiteral("Welcome to Tavrin"));
    EXPECT_FALSE(view->backButton()->isEnabled());
    EXPECT_EQ(view->forwardButton()->text(), QStringLiteral("Continue"));
    const QList<QRect> capsules = view->pageIndicator()->capsules();
    ASSERT_EQ(capsules.size(), 5);
    EXPECT_EQ(capsules[0].size(), QSize(26, 8));
    for (int page = 1; page < 5; ++page)
        EXPECT_EQ(capsules[page].size(), QSize(8, 8));
    EXPECT_EQ(capsules[1].left() - capsules[0].right() - 1, 8);
}

TEST_F(FirstRunSetupViewTest, ContinueAdvancesOnePageAtATimeAndBackReturns) {
    const auto view = openWindow();
    const QStringList titles{"Welcome to Tavrin", "Connect Your Calendars",
                             "Check Your Notifications", "Choose Your Preferences",
                             "You Are Ready"};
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
    view.reset();
    EXPECT_FALSE(settings->hasCompletedWelcome());
    EXPECT_FALSE(store->contains(QStringLiteral("hasCompletedWelcome")));

    settings->setHasCompletedWelcome(true);
    view = openWindow();
    EXPECT_EQ(view->step(), 0);
    EXPECT_EQ(view->shownTitle(), QStringLiteral("Welcome to Tavrin"));
}

TEST_F(FirstRunSetupViewTest, WithoutACloseActionFinishClosesItsOwnWindow) {
    FirstRunSetupView view(settings);
    view.show();
    for (int page = 0; page < 5; ++page)
        view.forwardButton()->click();
    EXPECT_TRUE(settings->hasCompletedWelcome());
    EXPECT_FALSE(view.isVisible());
}

} // namespace
} // namespace tavrin
