/*
 * Measures the whole text in the original font for the size hints, and on each resize fits a fresh
 * copy of that font to the current width.
 */
#include "ui/common/FittedLabel.h"

#include <QFontMetricsF>
#include <cmath>

namespace tavrin {

namespace {

constexpr double minimumScale = 0.7;
constexpr double step = 0.25; // points

} // namespace

FittedLabel::FittedLabel(const QString& text, const QFont& font, QWidget* parent)
    : QLabel(text, parent)
    , fullText_(text)
    , fullFont_(font) {
    setTextFormat(Qt::PlainText);
    setFont(font);
    setAccessibleName(text);
    // Ignored lets the layout give less or more width than sizeHint; resizeEvent then adapts the
    // text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize FittedLabel::sizeHint() const {
    const QFontMetricsF metrics(fullFont_);
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(fullText_))),
            static_cast<int>(std::ceil(metrics.height()))};
}

QSize FittedLabel::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void FittedLabel::resizeEvent(QResizeEvent* event) {
    QFont font = fullFont_;
    const double smallest = fullFont_.pointSizeF() * minimumScale;
    // A 20-point font may shrink in quarter points down to 14; starting from fullFont_ lets the
    // text grow back when the label widens.
    while (QFontMetricsF(font).horizontalAdvance(fullText_) > width() &&
           font.pointSizeF() - step >= smallest)
        font.setPointSizeF(font.pointSizeF() - step);
    setFont(font);
    setText(QFontMetricsF(font).elidedText(fullText_, Qt::ElideRight, width()));
    QLabel::resizeEvent(event);
}

} // namespace tavrin
