#include "ui/manual/UserManualDocument.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The ampersand in the publisher's name is there to show escaping: inserted into HTML it has to
// become &amp;.
const ProductConfiguration product{
    QStringLiteral("Example & Sons"), QStringLiteral("tavrin.example.net"),
    QStringLiteral("help@tavrin.example.net"), QStringLiteral("2.0")};

TEST(UserManualDocumentTest, FillsInTheProductsValuesAsText) {
    EXPECT_EQ(
        UserManualDocument::fillIn(
            QStringLiteral("{{version}}|{{publisher}}|{{webSite}}|{{supportEmail}}"), product),
        QStringLiteral("2.0|Example &amp; Sons|tavrin.example.net|help@tavrin.example.net"));
}

TEST(UserManualDocumentTest, RegistersThePictureOfEveryBannerTheSourceNames) {
    const auto document = UserManualDocument::build(
        QStringLiteral("<p><img src=\"banner:prepare\"></p>"
                       "<p><img src=\"banner:joinPlatform/Microsoft Teams\"></p>"
                       "<p><img src=\"banner:noSuchState\"></p>"),
        product);
    const QImage prepare =
        document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("banner:prepare")))
            .value<QImage>();
    const QImage join = document
                            ->resource(QTextDocument::ImageResource,
                                       QUrl(QStringLiteral("banner:joinPlatform/Microsoft Teams")))
                            .value<QImage>();
    // The card at twice its size: 1000 x 280 points.
    EXPECT_EQ(prepare.size(), QSize(2000, 560));
    EXPECT_EQ(join.size(), QSize(2000, 560));
    EXPECT_NE(prepare, join);
    // Nothing of the shadow in the rounded corners: only the paper shows there.
    for (const QImage& picture : {prepare, join}) {
        for (const QPoint corner :
             {QPoint(1, 1), QPoint(1998, 1), QPoint(1, 558), QPoint(1998, 558)})
            EXPECT_EQ(picture.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
        EXPECT_GT(picture.pixelColor(1000, 280).alphaF(), 0.9);
    }
    EXPECT_TRUE(
        document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("banner:noSuchState")))
            .isNull());
}

// A manual the build wrote beside the binaries, with the fonts its language needs.
struct BuiltManual {
    const char* name;
    const char* path;
    // A font the PDF must embed: the Simplified Chinese one for the Chinese manual, whose text
    // would otherwise be boxes or Japanese glyph forms.
    const char* font;
};

class UserManualDocumentBuiltTest : public ::testing::TestWithParam<BuiltManual> {};

TEST_P(UserManualDocumentBuiltTest, IsAPdfWithPagesTheBannerPicturesAndItsLanguagesFont) {
    QFile pdf(QString::fromLatin1(GetParam().path));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << GetParam().path;
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    const QString text = QString::fromLatin1(bytes);
    const auto count = [&](const QString& pattern) {
        return text.count(QRegularExpression(pattern));
    };
    EXPECT_GE(count(QStringLiteral("/Type\\s*/Page[^s]")), 8);
    // One picture (with its transparency mask) for each of the five alert banners.
    EXPECT_GE(count(QStringLiteral("/Subtype\\s*/Image")), 5);
    EXPECT_GE(
        count(QStringLiteral("/BaseFont\\s*/(\\w+\\+)?") + QString::fromLatin1(GetParam().font)),
        1);
}

INSTANTIATE_TEST_SUITE_P(Languages, UserManualDocumentBuiltTest,
                         ::testing::Values(BuiltManual{"English", TAVRIN_MANUAL_PDF, "DejaVuSans"},
                                           BuiltManual{"SimplifiedChinese", TAVRIN_MANUAL_PDF_ZH_CN,
                                                       "NotoSansCJKsc-Regular"}),
                         [](const ::testing::TestParamInfo<BuiltManual>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace tavrin
