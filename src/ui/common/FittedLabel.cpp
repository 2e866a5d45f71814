/*
 * Fits one line of text to the label's width at each resize, first by a smaller font and then by
 * an ellipsis. Measurements start from the stored full text and font, not from what is displayed,
 * so the label grows back when widened and its size hints stay the same.
 */
#include "ui/common/FittedLabel.h"

#include <QFontMetricsF>
#include <algorithm>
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
    // The layout may make the label narrower than its size hint, which is what lets the text
    // shrink.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize FittedLabel::sizeHint() const {
    const QFontMetricsF metrics(fullFont_);
    // As high as the line is drawn: glyphs of a fallback font (Chinese) may rise higher than the
    // font's own.
    const QRectF line = metrics.boundingRect(QRectF(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                             Qt::TextSingleLine, fullText_);
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(fullText_))),
            static_cast<int>(std::ceil(std::max(metrics.height(), line.height())))};
}

QSize FittedLabel::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

int FittedLabel::smallestWidth() const {
    // No text fits in width 0, so this yields the smallest font.
    return static_cast<int>(std::ceil(QFontMetricsF(fittedFont(0)).horizontalAdvance(fullText_)));
}

QFont FittedLabel::fittedFont(double width) const {
    QFont font = fullFont_;
    const double smallest = fullFont_.pointSizeF() * minimumScale;
    // A 12 point font has a floor of 8.4, so it stops at 8.5. A font sized in pixels reports -1
    // points and keeps its size.
    while (QFontMetricsF(font).horizontalAdvance(fullText_) > width &&
           font.pointSizeF() - step >= smallest)
        font.setPointSizeF(font.pointSizeF() - step);
    return font;
}

void FittedLabel::resizeEvent(QResizeEvent* event) {
    const QFont font = fittedFont(width());
    setFont(font);
    setText(QFontMetricsF(font).elidedText(fullText_, Qt::ElideRight, width()));
    QLabel::resizeEvent(event);
}

} // namespace tavrin
