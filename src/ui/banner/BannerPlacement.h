#pragma once

#include "settings/NotificationPosition.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace tavrin {

// Where a banner goes on a screen, always wholly inside the screen's visible frame. The
// arithmetic works in y-up coordinates (y grows upwards, a rectangle's y is its bottom edge);
// Qt's screen coordinates grow downwards and are converted only at the window's edge with
// flipped().
class BannerPlacement {
public:
    static constexpr double margin = 48;

    // The banner's scale on a frame of that size: 1 where the banner fits, else the largest
    // scale at which it fits both the frame's width and height. 1 for an empty frame (no
    // screen: there is nothing to fit).
    static double fitScale(QSizeF size, QSizeF frame);

    // The banner's rectangle (y-up) for the position in the visible frame: scaled by
    // fitScale(), then `margin` in from the edges the position names. On an axis where the
    // frame has no room for two margins, each shrinks to an even share of the room left, so the
    // banner is centred there.
    static QRectF placed(QSizeF size, QRectF visibleFrame, NotificationPosition position);

    // Mirrors a rectangle about the horizontal line y = axis / 2: y-down to y-up and back again.
    static QRectF flipped(QRectF rect, double axis);

    // placed() for a visible frame in Qt screen coordinates, in Qt screen coordinates.
    static QRectF bannerRect(QSizeF size, QRectF visibleFrame, NotificationPosition position);
};

} // namespace tavrin
