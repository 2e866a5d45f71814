/*
 * Computes a banner's rectangle from its size, the visible frame and the chosen position, without
 * keeping any state. bannerRect() mirrors the frame into y-up coordinates, origin() picks and
 * clamps the corner there, and the result is mirrored back about the same axis.
 */
#include "ui/banner/BannerPlacement.h"

namespace tavrin {

QPointF BannerPlacement::origin(QSizeF size, QRectF frame, NotificationPosition position) {
    const double w = size.width();
    const double h = size.height();
    const double minX = frame.left();
    const double maxX = frame.left() + frame.width();
    const double minY = frame.top(); // y-up: the rectangle's y is its bottom edge
    const double maxY = frame.top() + frame.height();
    // Half the frame less half the banner: a 400-wide banner in a 1440-wide frame starting at 0
    // gets x = 520.
    const double centreX = minX + frame.width() / 2 - w / 2;
    const double left = minX + margin;
    const double right = maxX - w - margin;
    const double bottom = minY + margin;
    // The origin is the bottom-left corner, so the banner's height comes off as well: 900 - 120 -
    // 48 = 732.
    const double top = maxY - h - margin;

    QPointF point;
    switch (position) {
    case NotificationPosition::center:
        point = {centreX, minY + frame.height() / 2 - h / 2};
        break;
    case NotificationPosition::top:
        point = {centreX, top};
        break;
    case NotificationPosition::bottom:
        point = {centreX, bottom};
        break;
    case NotificationPosition::topLeft:
        point = {left, top};
        break;
    case NotificationPosition::topRight:
        point = {right, top};
        break;
    case NotificationPosition::bottomLeft:
        point = {left, bottom};
        break;
    case NotificationPosition::bottomRight:
        point = {right, bottom};
        break;
    }
    // The order matters: the upper bounds are applied last and win on a small frame.
    if (point.x() < left)
        point.setX(left);
    // With a 360-wide banner in a 400-wide frame, left is 48 and right is -8. The result is -8:
    // the right margin holds and the left side sticks out.
    if (point.x() > right)
        point.setX(right);
    if (point.y() < bottom)
        point.setY(bottom);
    if (point.y() > top)
        point.setY(top);
    return point;
}

QRectF BannerPlacement::flipped(QRectF rect, double axis) {
    // The far edge becomes the new origin, hence the height: with axis 900, y 48 and height 120
    // give 732, and 732 gives 48 again.
    return {rect.x(), axis - rect.y() - rect.height(), rect.width(), rect.height()};
}

QRectF BannerPlacement::bannerRect(QSizeF size, QRectF visibleFrame,
                                   NotificationPosition position) {
    // Any axis gives the same result; the frame's own bottom keeps the numbers small.
    const double axis = visibleFrame.y() + visibleFrame.height();
    const QPointF yUpOrigin = origin(size, flipped(visibleFrame, axis), position);
    return flipped(QRectF(yUpOrigin, size), axis);
}

} // namespace tavrin
