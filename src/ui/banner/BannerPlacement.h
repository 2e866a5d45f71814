#pragma once

#include "settings/NotificationPosition.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace tavrin {

// Where a banner goes on a screen. The arithmetic works in y-up coordinates (y grows upwards,
// a rectangle's y is its bottom edge); Qt's screen coordinates grow downwards and are converted
// only at the window's edge with flipped().
class BannerPlacement {
public:
    static constexpr double margin = 48;

    // The banner's origin (its bottom-left corner, y-up) for the position in the visible frame,
    // clamped to keep the margin; on a frame too small the right (top) bound wins.
    static QPointF origin(QSizeF size, QRectF visibleFrame, NotificationPosition position);

    // Mirrors a rectangle about the horizontal line y = axis / 2: y-down to y-up and back again.
    static QRectF flipped(QRectF rect, double axis);

    // The banner's rectangle in Qt screen coordinates for a visible frame in Qt screen
    // coordinates.
    static QRectF bannerRect(QSizeF size, QRectF visibleFrame, NotificationPosition position);
};

} // namespace tavrin
