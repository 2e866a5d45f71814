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
    QRectF expected; // y-up
};

QRectF full(double x, double y) {
    return {QPointF(x, y), banner};
}

const PlacementCase placementCases[] = {
    {"topRight", laptop, P::topRight, full(392, 547)},
    {"center", laptop, P::center, full(220, 297.5)},
    {"top", laptop, P::top, full(220, 547)},
    {"bottom", laptop, P::bottom, full(220, 48)},
    {"topLeft", laptop, P::topLeft, full(48, 547)},
    {"bottomLeft", laptop, P::bottomLeft, full(48, 48)},
    {"bottomRight", laptop, P::bottomRight, full(392, 48)},
    {"offsetFrame", QRectF(1440, 100, 1920, 1050), P::topRight, full(2312, 822)},
    // No room for two margins across: the banner is centred across, whatever the corner.
    {"narrowBottomLeft", QRectF(0, 0, 1000, 875), P::bottomLeft, full(0, 48)},
    {"narrowCenter", QRectF(0, 0, 1000, 875), P::center, full(0, 297.5)},
    {"xgaTopRight", QRectF(0, 0, 1024, 768), P::topRight, full(12, 440)},
    {"xgaTopLeft", QRectF(0, 0, 1024, 768), P::topLeft, full(12, 440)},
    {"xgaBottomRight", QRectF(0, 0, 1024, 768), P::bottomRight, full(12, 48)},
    {"xgaCenter", QRectF(0, 0, 1024, 768), P::center, full(12, 244)},
    {"xgaOffsetTopRight", QRectF(1280, 32, 1024, 736), P::topRight, full(1292, 440)},
    // No room for two margins upwards: centred upwards.
    {"lowBottom", QRectF(0, 0, 1440, 300), P::bottom, full(220, 10)},
    {"lowTopRight", QRectF(0, 0, 1440, 300), P::topRight, full(392, 10)},
    // Narrower than the banner: scaled down to the frame's width, every corner alike across.
    {"svgaTopRight", QRectF(0, 0, 800, 600), P::topRight, QRectF(0, 328, 800, 224)},
    {"svgaBottomLeft", QRectF(0, 0, 800, 600), P::bottomLeft, QRectF(0, 48, 800, 224)},
    {"scaledOffsetCenter", QRectF(-500, 40, 500, 600), P::center, QRectF(-500, 270, 500, 140)},
    // Both too narrow and too low: the tighter axis sets the scale.
    {"tinyTop", QRectF(0, 0, 640, 140), P::top, QRectF(70, 0, 500, 140)},
};

class BannerPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(BannerPlacementTest, placesTheBannerInsideTheFrameInYUpCoordinates) {
    const PlacementCase& c = GetParam();
    const QRectF placed = BannerPlacement::placed(banner, c.frame, c.position);
    EXPECT_EQ(placed, c.expected);
    EXPECT_TRUE(c.frame.contains(placed));
}

INSTANTIATE_TEST_SUITE_P(Positions, BannerPlacementTest, ::testing::ValuesIn(placementCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BannerPlacementScale, fitsTheTighterAxisAndNeverGrows) {
    const struct {
        QSizeF frame;
        double expected;
    } cases[] = {
        {{1440, 875}, 1}, {{1000, 280}, 1}, {{800, 600}, 0.8}, {{640, 140}, 0.5}, {{}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BannerPlacement::fitScale(banner, c.frame), c.expected)
            << c.frame.width() << "x" << c.frame.height();
}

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
    // A second monitor to the right, too narrow for both margins: centred across on it.
    EXPECT_EQ(BannerPlacement::bannerRect(banner, QRectF(1280, 32, 1024, 736), P::topLeft),
              QRectF(1292, 80, 1000, 280));
    // Too low for both margins: centred upwards, inside the frame.
    EXPECT_EQ(BannerPlacement::bannerRect(banner, QRectF(0, 0, 1440, 300), P::bottom),
              QRectF(220, 10, 1000, 280));
    // Narrower than the banner, below a 24-point panel: scaled down, its top margin kept.
    EXPECT_EQ(BannerPlacement::bannerRect(banner, QRectF(0, 24, 800, 576), P::topRight),
              QRectF(0, 72, 800, 224));
}

} // namespace
} // namespace tavrin
