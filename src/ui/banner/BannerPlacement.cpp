/*
 * Computes a banner's rectangle by shrinking the banner to fit the frame and then placing it by
 * position. Callers with Qt coordinates enter through bannerRect(), which flips the frame, places
 * the banner and flips the result back.
 */
#include "ui/banner/BannerPlacement.h"

#include <algorithm>

namespace tavrin {

namespace {

// The margin an axis of `room` points can give a banner of `extent` on both sides.
double marginWithin(double room, double extent) {
    // With 440 points of room and a banner of 400, each side gets 20 instead of 48. The lower
    // bound of 0 absorbs a scaled banner that rounding leaves slightly larger than the room.
    return std::clamp((room - extent) / 2, 0.0, BannerPlacement::margin);
}

} // namespace

double BannerPlacement::fitScale(QSizeF size, QSizeF frame) {
    // This also keeps a zero width or height out of the divisions below.
    if (frame.isEmpty() || size.isEmpty())
        return 1;
    // A 400 x 100 banner on a 200 x 200 frame gives min(1, 0.5, 2), so it is halved.
    return std::min({1.0, frame.width() / size.width(), frame.height() / size.height()});
}

QRectF BannerPlacement::placed(QSizeF size, QRectF frame, NotificationPosition position) {
    const QSizeF scaled = size * fitScale(size, frame.size());
    const double w = scaled.width();
    const double h = scaled.height();
    const double marginX = marginWithin(frame.width(), w);
    const double marginY = marginWithin(frame.height(), h);
    const double left = frame.left() + marginX;
    const double centreX = frame.left() + (frame.width() - w) / 2;
    const double right = frame.left() + frame.width() - w - marginX;
    // y-up: the rectangle's y is its bottom edge.
    const double bottom = frame.top() + marginY;
    const double centreY = frame.top() + (frame.height() - h) / 2;
    const double top = frame.top() + frame.height() - h - marginY;

    QPointF origin;
    switch (position) {
    case NotificationPosition::center:
        origin = {centreX, centreY};
        break;
    case NotificationPosition::top:
        origin = {centreX, top};
        break;
    case NotificationPosition::bottom:
        origin = {centreX, bottom};
        break;
    case NotificationPosition::topLeft:
        origin = {left, top};
        break;
    case NotificationPosition::topRight:
        origin = {right, top};
        break;
    case NotificationPosition::bottomLeft:
        origin = {left, bottom};
        break;
    case NotificationPosition::bottomRight:
        origin = {right, bottom};
        break;
    }
    return {origin, scaled};
}

QRectF BannerPlacement::flipped(QRectF rect, double axis) {
    return {rect.x(), axis - rect.y() - rect.height(), rect.width(), rect.height()};
}

QRectF BannerPlacement::bannerRect(QSizeF size, QRectF visibleFrame,
                                   NotificationPosition position) {
    // Any axis gives the same result; the frame's own bottom keeps the numbers small.
    const double axis = visibleFrame.y() + visibleFrame.height();
    // For a frame with y 40 and height 1000 the axis is 1040 and the flipped frame starts at 0. A
    // 100 high banner at the top gets y 852, which flips back to 88, 48 below the frame's top.
    return flipped(placed(size, flipped(visibleFrame, axis), position), axis);
}

} // namespace tavrin
