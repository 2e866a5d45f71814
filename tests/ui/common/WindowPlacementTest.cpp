#include "ui/common/WindowPlacement.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// 1280 x 800 with a 27-point top panel, and a second screen to its right with a dock below.
const QRect laptop(0, 27, 1280, 773);
const QRect secondScreen(1280, 0, 1920, 1040);
const QMargins decoration(4, 36, 4, 4);

struct PlacedCase {
    const char* name;
    QSize wanted;
    QSize minimum;
    QRect available;
    QRect client;
};

void PrintTo(const PlacedCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowPlacementPlaced : public ::testing::TestWithParam<PlacedCase> {};

TEST_P(WindowPlacementPlaced, CentresTheFrameInsideTheAvailableArea) {
    const PlacedCase& c = GetParam();
    const QRect client = WindowPlacement::placed(c.wanted, c.minimum, c.available, decoration);
    EXPECT_EQ(client, c.client);
    const QRect frame = client.marginsAdded(decoration);
    if (c.minimum.height() + decoration.top() + decoration.bottom() <= c.available.height())
        EXPECT_TRUE(c.available.contains(frame)) << frame.y() << " " << frame.height();
    else
        EXPECT_EQ(frame.top(), c.available.top()); // the title bar stays in reach
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementPlaced,
    ::testing::Values(
        // The help centre on a 1280 x 800 laptop: whole and centred, not at y = 195.
        PlacedCase{"helpOnLaptop", {920, 620}, {400, 300}, laptop, {180, 120, 920, 620}},
        PlacedCase{"settingsOnLaptop", {620, 700}, {580, 620}, laptop, {330, 80, 620, 700}},
        // 773 available less the decoration's 40: 733 high at most.
        PlacedCase{"tallerThanTheScreen", {620, 900}, {580, 620}, laptop, {330, 63, 620, 733}},
        PlacedCase{"minimumTooTall", {620, 900}, {580, 800}, laptop, {330, 63, 620, 800}},
        PlacedCase{"wider", {1400, 500}, {400, 300}, laptop, {4, 180, 1272, 500}},
        PlacedCase{"secondScreen", {920, 620}, {400, 300}, secondScreen, {1780, 226, 920, 620}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPlacement, KeptInsideMovesAFrameThatReachesOutBackIntoTheArea) {
    const struct {
        QRect frame;
        QRect inside;
    } cases[] = {
        // Opened at y = 195 with 620 + 40 points on an 800-point screen: moved up to fit.
        {{180, 195, 928, 660}, {180, 140, 928, 660}},
        {{-50, 10, 400, 300}, {0, 27, 400, 300}},
        {{1100, 600, 400, 300}, {880, 500, 400, 300}},
        {{100, 100, 400, 300}, {100, 100, 400, 300}},
        // Larger than the area: its top left stays in it.
        {{-10, 5, 1400, 900}, {0, 27, 1400, 900}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPlacement::keptInside(c.frame, laptop), c.inside)
            << c.frame.x() << "," << c.frame.y();
}

} // namespace
} // namespace tavrin
