#include "ui/tray/PopupPlacement.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct PlacementCase {
    const char* name;
    std::optional<QRect> icon;
    QPoint pointer;
    QRect available;
    QPoint expected;
};

void PrintTo(const PlacementCase& row, std::ostream* out) {
    *out << row.name;
}

class PopupPlacementCases : public ::testing::TestWithParam<PlacementCase> {};

// A 320 x 400 panel on a 1600 x 900 screen; panels reserve 24 pixels where they sit.
constexpr QSize panel(320, 400);

TEST_P(PopupPlacementCases, opensBesideTheIconOrAtThePointerInsideTheArea) {
    const PlacementCase& row = GetParam();
    EXPECT_EQ(PopupPlacement::topLeft(panel, row.icon, row.pointer, row.available), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PopupPlacementCases,
    ::testing::Values(
        // Top panel: below the icon, centred on it, pulled in from the right edge.
        PlacementCase{"top_right", QRect(1570, 1, 22, 22), {}, QRect(0, 24, 1600, 876), {1280, 27}},
        PlacementCase{"top_middle", QRect(800, 1, 22, 22), {}, QRect(0, 24, 1600, 876), {650, 27}},
        // Bottom panel: above the icon.
        PlacementCase{
            "bottom_right", QRect(1570, 877, 22, 22), {}, QRect(0, 0, 1600, 876), {1280, 473}},
        // Side panels: beside the icon, away from the panel.
        PlacementCase{"left", QRect(1, 500, 22, 22), {}, QRect(24, 0, 1576, 900), {27, 310}},
        PlacementCase{"right", QRect(1577, 10, 22, 22), {}, QRect(0, 0, 1576, 900), {1253, 0}},
        // No geometry from the tray: at the pointer, below it when it fits, else above it.
        PlacementCase{"pointer_top", std::nullopt, {1590, 5}, QRect(0, 0, 1600, 900), {1280, 10}},
        PlacementCase{
            "pointer_bottom", std::nullopt, {100, 890}, QRect(0, 0, 1600, 900), {100, 486}},
        // An empty rectangle counts as no geometry.
        PlacementCase{"empty_icon", QRect(), {700, 100}, QRect(0, 0, 1600, 900), {700, 105}},
        // A second screen to the right of the first: kept inside that screen's area.
        PlacementCase{
            "second_screen", QRect(2870, 1, 22, 22), {}, QRect(1600, 24, 1280, 776), {2560, 27}},
        // Larger than the area: the top-left corner stays inside.
        PlacementCase{"too_small_area", std::nullopt, {50, 50}, QRect(0, 0, 300, 300), {0, 0}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

} // namespace
} // namespace tavrin
