/*
 * Picks colours from the palette passed in, with no state of its own. Red and green choose between
 * two fixed tones through isDark; the others read or blend palette roles.
 */
#include "ui/common/SemanticColors.h"

namespace tavrin::SemanticColors {

bool isDark(const QPalette& palette) {
    // Judges the theme by the window colour's HSL lightness; exactly 0.5 counts as light.
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

QColor primary(const QPalette& palette) {
    return palette.color(QPalette::WindowText);
}

QColor secondary(const QPalette& palette) {
    // Halfway between text and window, opaque, so it stays crisp when drawn over tints.
    const QColor text = palette.color(QPalette::WindowText);
    const QColor window = palette.color(QPalette::Window);
    const double share = 0.42;
    // Each channel moves 42 % of the way to the window's: black text on white gives 0.42.
    return QColor::fromRgbF(
        static_cast<float>(text.redF() + (window.redF() - text.redF()) * share),
        static_cast<float>(text.greenF() + (window.greenF() - text.greenF()) * share),
        static_cast<float>(text.blueF() + (window.blueF() - text.blueF()) * share));
}

QColor red(const QPalette& palette) {
    return isDark(palette) ? QColor(0xff, 0x6b, 0x61) : QColor(0xc8, 0x10, 0x1e);
}

QColor green(const QPalette& palette) {
    return isDark(palette) ? QColor(0x4c, 0xd9, 0x64) : QColor(0x1b, 0x7f, 0x37);
}

QColor windowBackground(const QPalette& palette) {
    return palette.color(QPalette::Window);
}

QColor withOpacity(QColor color, double opacity) {
    // Multiplies the existing alpha, so a colour at 0.5 given opacity 0.5 ends at 0.25.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

} // namespace tavrin::SemanticColors
