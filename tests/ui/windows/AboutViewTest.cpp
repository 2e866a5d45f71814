#include "ui/windows/AboutView.h"
#include "ui/windows/UserManualPDF.h"

#include <QLabel>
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
    std::unique_ptr<AboutView> makeView(std::optional<QString> version) {
        return std::make_unique<AboutView>(manual, product(std::move(version)),
                                           [this](const QUrl& url) { links << url; });
    }

    std::shared_ptr<UserManualPDF> manual = std::make_shared<UserManualPDF>(
        QStringList{}, [this](const QUrl& url) { opened << url; }, [this] { ++beeps; });
    QList<QUrl> links;
    QList<QUrl> opened;
    int beeps = 0;
};

TEST_F(AboutViewTest, TheVersionCaptionShowsTheBuildsVersionOr1Point0) {
    EXPECT_EQ(makeView(QStringLiteral("1.0.6"))->versionText(), QStringLiteral("Version 1.0.6"));
    EXPECT_EQ(makeView(std::nullopt)->versionText(), QStringLiteral("Version 1.0"));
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
    emit view->emailLink()->linkActivated(QString());
    emit view->webSiteLink()->linkActivated(QString());

    const QUrl mail(QStringLiteral("mailto:help@tavrin.example.net"));
    EXPECT_EQ(links, (QList<QUrl>{mail, mail, QUrl(QStringLiteral("https://tavrin.example.net"))}));
    EXPECT_TRUE(view->emailLink()->text().contains(QStringLiteral(">help@tavrin.example.net<")));
    EXPECT_TRUE(view->webSiteLink()->text().contains(QStringLiteral(">tavrin.example.net<")));
}

TEST_F(AboutViewTest, UserManualWithNoManualOnlyBeeps) {
    const auto view = makeView(std::nullopt);
    view->manualButton()->click();
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(links.isEmpty());
}

TEST(ProductConfigurationTest, ThisBuildCarriesTheProjectVersionAndAllThreeValues) {
    const ProductConfiguration build = ProductConfiguration::ofThisBuild();
    EXPECT_FALSE(build.publisherName.isEmpty());
    EXPECT_FALSE(build.webSiteHost.isEmpty());
    EXPECT_TRUE(build.supportEmailAddress.contains(u'@'));
    EXPECT_EQ(build.marketingVersion, QStringLiteral(TAVRIN_VERSION));
}

} // namespace
} // namespace tavrin
