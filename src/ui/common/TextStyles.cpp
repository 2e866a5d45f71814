/*
 * Returns copies of the application font, resized by a factor for each style and read afresh on
 * each call.
 */
#include "ui/common/TextStyles.h"

#include <QApplication>

namespace tavrin::TextStyles {

namespace {

QFont scaled(double factor) {
    QFont font = QApplication::font();
    // With a 10-point application font, headline() gets 11 points and caption2() gets 8.
    font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

} // namespace

QFont headline() {
    return withWeight(scaled(1.1), QFont::DemiBold);
}

QFont subheadline() {
    return scaled(0.95);
}

QFont body() {
    return scaled(1.0);
}

QFont caption() {
    return scaled(0.88);
}

QFont caption2() {
    return scaled(0.8);
}

QFont withWeight(QFont font, QFont::Weight weight) {
    // Changes the by-value copy, leaving the caller's font as it was.
    font.setWeight(weight);
    return font;
}

} // namespace tavrin::TextStyles
