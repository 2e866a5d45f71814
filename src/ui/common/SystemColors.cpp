/*
 * Computes colours from the palette given with each call and keeps nothing between calls. Tints go
 * through tint(), which asks isDark() for the variant; secondary text is blended from two palette
 * roles by mixed().
 */
#include "ui/common/SystemColors.h"

namespace tavrin {

namespace {

QColor mixed(const QColor& a, const QColor& b, double share) {
    // A share of 0 gives a and 1 gives b; the result is opaque, as alpha is not carried over.
    // Black text on a white window at share 0.4 gives 0.4 in each channel.
    return QColor::fromRgbF(a.redF() * (1 - share) + b.redF() * share,
                            a.greenF() * (1 - share) + b.greenF() * share,
                            a.blueF() * (1 - share) + b.blueF() * share);
}

QColor tint(const QPalette& palette, QColor light, QColor dark) {
    // The light-theme colour comes first in the arguments, the dark-theme one second.
    return SystemColors::isDark(palette) ? dark : light;
}

} // namespace

bool SystemColors::isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

QColor SystemColors::secondaryText(const QPalette& palette) {
    return mixed(palette.color(QPalette::WindowText), palette.color(QPalette::Window), 0.4);
}

QColor SystemColors::separator(const QPalette& palette) {
    QColor color = palette.color(QPalette::WindowText);
    // Replaces whatever alpha the text colour had.
    color.setAlphaF(0.08f);
    return color;
}

QColor SystemColors::green(const QPalette& palette) {
    return tint(palette, QColor(0x1e, 0x8e, 0x3e), QColor(0x4c, 0xd9, 0x64));
}

QColor SystemColors::blue(const QPalette& palette) {
    return tint(palette, QColor(0x00, 0x6e, 0xe6), QColor(0x40, 0x9c, 0xff));
}

QColor SystemColors::orange(const QPalette& palette) {
    return tint(palette, QColor(0xc2, 0x5e, 0x00), QColor(0xff, 0x9f, 0x0a));
}

QColor SystemColors::red(const QPalette& palette) {
    return tint(palette, QColor(0xd7, 0x00, 0x15), QColor(0xff, 0x45, 0x3a));
}

} // namespace tavrin
