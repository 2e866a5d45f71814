/*
 * Checks the about view with made-up product data, and then the product data compiled into this
 * build. Each view gets a manual that has no file and a recording link opener, so clicks and link
 * signals end in lists and counters and not in a browser or mail program. Setting a failure on the
 * shared opener turns the same presses into message boxes, which the tests look up among the
 * view's children.
 */
#include "ui/windows/AboutView.h"
#include "monitoring/simulation/RecordingLinkOpener.h"
#include "ui/common/OpenFailureMessage.h"
#include "ui/common/SystemColors.h"
#include "ui/windows/UserManualPDF.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

ProductConfiguration product(std::optional<QString> version) {
    return {QStringLiteral("Example Publisher"), QStringLiteral("tavrin.example.net"),
            QStringLiteral("help@tavrin.example.net"), std::move(version)};
}

class AboutViewTest : public ::testing::Test {
protected:
    // Every view of one test shares the fixture's opener and manual, so what is recorded adds up
    // over the views, and a failure set beforehand applies to them all.
    std::unique_ptr<AboutView> makeView(std::optional<QString> version) {
        return std::make_unique<AboutView>(manual, product(std::move(version)), links);
    }

    // Kept apart from links, so a test can tell whether the manual or the view itself asked for
    // something to be opened.
    std::shared_ptr<RecordingLinkOpener> manualLinks = std::make_shared<RecordingLinkOpener>();
    // The empty list leaves the manual without any file to open. The callback refers to beeps,
    // which is initialized after this member, so it must not run during construction.
    std::shared_ptr<UserManualPDF> manual =
        std::make_shared<UserManualPDF>(QStringList{}, manualLinks, [this] { ++beeps; });
    std::shared_ptr<RecordingLinkOpener> links = std::make_shared<RecordingLinkOpener>();
    int beeps = 0;
};

TEST_F(AboutViewTest, TheVersionCaptionShowsTheBuildsVersionOr1Point0) {
    EXPECT_EQ(makeView(QStringLiteral("1.0.6"))->versionText(), QStringLiteral("Version 1.0.6"));
    EXPECT_EQ(makeView(std::nullopt)->versionText(), QStringLiteral("Version 1.0"));
    // The same fallback holds without a view, on the configuration alone.
    EXPECT_EQ(product(std::nullopt).versionText(), QStringLiteral("Version 1.0"));
}

TEST_F(AboutViewTest, ShowsTheFixedTextsAndThePublisher) {
    const auto view = makeView(QStringLiteral("2.1"));
    QStringList texts;
    for (const QLabel* label : view->findChildren<QLabel*>())
        texts << label->text();
    for (const char* text :
         {"Tavrin", "Start on time.", "Version 2.1", "Example Publisher",
          "A calm, reliable teaching assistant for finishing one lesson well and starting the "
          "next on time."})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(view->manualButton()->text(), QStringLiteral("User Manual"));
    EXPECT_EQ(view->contactButton()->text(), QStringLiteral("Contact Support"));
}

TEST_F(AboutViewTest, ContactSupportAndTheAddressOpenTheSameMailLink) {
    const auto view = makeView(std::nullopt);
    view->contactButton()->click();
    // The signal carries an empty link, so the address that gets opened must come from the product
    // data and not from the argument.
    emit view->emailLink()->linkActivated(QString());
    emit view->webSiteLink()->linkActivated(QString());

    const QUrl mail(QStringLiteral("mailto:help@tavrin.example.net"));
    EXPECT_EQ(links->opened,
              (QList<QUrl>{mail, mail, QUrl(QStringLiteral("https://tavrin.example.net"))}));
    EXPECT_TRUE(view->findChildren<QMessageBox*>().isEmpty());
    // The angle brackets pin the address as the visible text between the tags; finding it in the
    // link target alone would not be enough.
    EXPECT_TRUE(view->emailLink()->text().contains(QStringLiteral(">help@tavrin.example.net<")));
    EXPECT_TRUE(view->webSiteLink()->text().contains(QStringLiteral(">tavrin.example.net<")));
}

// The links take the theme's blue, the light one on a dark window, also after a theme switch.
TEST_F(AboutViewTest, TheLinksAreInTheThemesBlueAndFollowASwitch) {
    const auto view = makeView(std::nullopt);
    // Both links must carry the colour, looked up as its "#rrggbb" name in the label's markup.
    const auto shownIn = [&](const QPalette& palette) {
        const QString colour = SystemColors::blue(palette).name();
        return view->webSiteLink()->text().contains(colour) &&
               view->emailLink()->text().contains(colour);
    };
    EXPECT_TRUE(shownIn(view->palette()));
    // The two-colour constructor takes the button colour first and the window colour second.
    QPalette dark(QColor(0x3a, 0x3a, 0x3a), QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::WindowText, QColor(0xf2, 0xf2, 0xf2));
    // Were this palette not taken for dark, the switch might not change the blue and the check
    // below would show nothing.
    ASSERT_TRUE(SystemColors::isDark(dark));
    view->setPalette(dark);
    EXPECT_TRUE(shownIn(dark));
    // The text changes with the palette, so the address is checked again afterwards.
    EXPECT_TRUE(view->emailLink()->text().contains(QStringLiteral(">help@tavrin.example.net<")));
}

TEST_F(AboutViewTest, UserManualWithNoManualOnlyBeeps) {
    const auto view = makeView(std::nullopt);
    view->manualButton()->click();
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(manualLinks->opened.isEmpty());
    EXPECT_TRUE(links->opened.isEmpty());
}

TEST_F(AboutViewTest, ALinkThatNothingOpensIsReportedWithItsAddressToCopy) {
    links->failure = QStringLiteral("no application opens it");
    const struct {
        const char* name;
        std::function<void(AboutView&)> press;
        QString expected;
    } cases[] = {
        {"contact", [](AboutView& view) { view.contactButton()->click(); },
         "Could not open the mail link: no application opens it.\n\nWrite "
         "to:\nhelp@tavrin.example.net"},
        {"webSite", [](AboutView& view) { emit view.webSiteLink()->linkActivated(QString()); },
         "Could not open the web site: no application opens it.\n\nIts address "
         "is:\nhttps://tavrin.example.net"},
    };
    for (const auto& c : cases) {
        // A new view for each case: the boxes are children of their view and go with it, so the
        // count of one is not disturbed by the case before.
        const auto view = makeView(std::nullopt);
        c.press(*view);
        const QList<QMessageBox*> boxes = view->findChildren<QMessageBox*>();
        // Stops the test before front() is called on an empty list.
        ASSERT_EQ(boxes.size(), 1) << c.name;
        EXPECT_EQ(boxes.front()->text(), c.expected) << c.name;
        EXPECT_EQ(boxes.front()->windowTitle(), OpenFailureMessage::title()) << c.name;
        // Plain text keeps the line breaks and shows the reason and the address exactly as they
        // are.
        EXPECT_EQ(boxes.front()->textFormat(), Qt::PlainText) << c.name;
    }
}

TEST(ProductConfigurationTest, ThisBuildCarriesTheProjectVersionAndAllThreeValues) {
    const ProductConfiguration build = ProductConfiguration::ofThisBuild();
    EXPECT_FALSE(build.publisherName.isEmpty());
    EXPECT_FALSE(build.webSiteHost.isEmpty());
    EXPECT_TRUE(build.supportEmailAddress.contains(u'@'));
    // TAVRIN_VERSION must be a string literal for this to compile. An absent version compares
    // unequal, so a build without one fails here and does not fall back to 1.0.
    EXPECT_EQ(build.marketingVersion, QStringLiteral(TAVRIN_VERSION));
}

} // namespace
} // namespace tavrin
