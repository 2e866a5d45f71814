#include "ui/banner/BannerPlacement.h"

#include <gtest/gtest.h>
#include <ostream>

void PrintTo(const QPointF& point, std::ostream* out) {
    *out << '(' << point.x() << ", " << point.y() << ')';
}

void PrintTo(const QRectF& rect, std::ostream* out) {
    *out << '(' << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height()
         << ')';
}

namespace tavrin {
namespace {

using P = NotificationPosition;
const QSizeF banner(1000, 280);
const QRectF laptop(0, 0, 1440, 875); // y-up: x, y (bottom), width, height

struct PlacementCase {
    const char* name;
    QRectF frame;
    P position;
    QPointF expected;
};

const PlacementCase placementCases[] = {
    {"topRight", laptop, P::topRight, {392, 547}},
    {"center", laptop, P::center, {220, 297.5}},
    {"top", laptop, P::top, {220, 547}},
    {"bottom", laptop, P::bottom, {220, 48}},
    {"topLeft", laptop, P::topLeft, {48, 547}},
    {"bottomLeft", laptop, P::bottomLeft, {48, 48}},
    {"bottomRight", laptop, P::bottomRight, {392, 48}},
    {"offsetFrame", QRectF(1440, 100, 1920, 1050), P::topRight, {2312, 822}},
    // Too narrow: the right bound is applied last and wins.
    {"narrowBottomLeft", QRectF(0, 0, 1000, 875), P::bottomLeft, {-48, 48}},
    {"narrowCenter", QRectF(0, 0, 1000, 875), P::center, {-48, 297.5}},
    // Too low: the top bound wins.
    {"lowBottom", QRectF(0, 0, 1440, 300), P::bottom, {220, -28}},
    {"lowTopRight", QRectF(0, 0, 1440, 300), P::topRight, {392, -28}},
};

class BannerPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(BannerPlacementTest, placesAndClampsTheOriginInYUpCoordinates) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(BannerPlacement::origin(banner, c.frame, c.position), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Positions, BannerPlacementTest, ::testing::ValuesIn(placementCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BannerPlacementConversion, flippingTwiceGivesTheRectangleBack) {
    const QRectF rect(10, 25, 1440, 875);
    EXPECT_EQ(BannerPlacement::flipped(rect, 900), QRectF(10, 0, 1440, 875));
    EXPECT_EQ(BannerPlacement::flipped(BannerPlacement::flipped(rect, 1234), 1234), rect);
}

TEST(BannerPlacementConversion, placesInQtScreenCoordinates) {
    // A visible frame below a 25-point panel, in Qt's y-down coordinates.
    const QRectF visible(0, 25, 1440, 875);
    const struct {
        P position;
        QRectF expected;
    } cases[] = {
        {P::topRight, QRectF(392, 73, 1000, 280)},
        {P::topLeft, QRectF(48, 73, 1000, 280)},
        {P::bottom, QRectF(220, 25 + 875 - 48 - 280, 1000, 280)},
        {P::center, QRectF(220, 25 + 297.5, 1000, 280)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BannerPlacement::bannerRect(banner, visible, c.position), c.expected)
            << rawValue(c.position).toStdString();
    // A second monitor to the right, too narrow for both margins: the right one wins.
    EXPECT_EQ(BannerPlacement::bannerRect(banner, QRectF(1280, 32, 1024, 736), P::topLeft),
              QRectF(1256, 80, 1000, 280));
    // Too low: the banner keeps its top margin and runs over the bottom edge.
    EXPECT_EQ(BannerPlacement::bannerRect(banner, QRectF(0, 0, 1440, 300), P::bottom),
              QRectF(220, 48, 1000, 280));
}

} // namespace
} // namespace tavrin
