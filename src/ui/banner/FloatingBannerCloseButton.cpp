/*
 * Supplies the close button's hit area and accessible texts but draws nothing itself.
 */
#include "ui/banner/FloatingBannerCloseButton.h"

#include <QPointF>
#include <cmath>

namespace tavrin {

FloatingBannerCloseButton::FloatingBannerCloseButton(QWidget* parent)
    : QAbstractButton(parent) {
    setToolTip(label());
    setAccessibleName(label());
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void FloatingBannerCloseButton::paintEvent(QPaintEvent*) {}

bool FloatingBannerCloseButton::hitButton(const QPoint& position) const {
    // Measures from the pixel's centre: in a 20 x 20 button, pixel (10, 0) hits at about 9.5,
    // while corner (0, 0) misses at about 13.4.
    const QPointF offset = QPointF(position) + QPointF(0.5, 0.5) - QRectF(rect()).center();
    return std::hypot(offset.x(), offset.y()) <= width() / 2.0;
}

} // namespace tavrin
