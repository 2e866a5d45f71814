#include "ui/tray/PopupPlacement.h"

#include <algorithm>

namespace tavrin {

QPoint PopupPlacement::topLeft(QSize popup, std::optional<QRect> icon, QPoint pointer,
                               const QRect& available) {
    const QRect anchor =
        icon && icon->isValid() && !icon->isEmpty() ? *icon : QRect(pointer, QSize(1, 1));
    return keptInside(besideAnchor(popup, anchor, available), popup, available);
}

QPoint PopupPlacement::besideAnchor(QSize popup, const QRect& anchor, const QRect& available) {
    const int centredX = anchor.center().x() - popup.width() / 2;
    const int centredY = anchor.center().y() - popup.height() / 2;
    // An icon in a panel outside the available area: open away from that panel.
    if (anchor.bottom() < available.top())
        return {centredX, anchor.bottom() + 1 + gap};
    if (anchor.top() > available.bottom())
        return {centredX, anchor.top() - gap - popup.height()};
    if (anchor.right() < available.left())
        return {anchor.right() + 1 + gap, centredY};
    if (anchor.left() > available.right())
        return {anchor.left() - gap - popup.width(), centredY};
    // Inside the area (a pointer, or a panel that does not reserve space): below when it fits,
    // else above, starting at the anchor.
    const int below = anchor.bottom() + 1 + gap;
    if (below + popup.height() <= available.bottom() + 1)
        return {anchor.left(), below};
    return {anchor.left(), anchor.top() - gap - popup.height()};
}

QPoint PopupPlacement::keptInside(QPoint topLeft, QSize popup, const QRect& available) {
    // A panel larger than the area keeps its top-left corner inside.
    const int x =
        std::max(available.left(),
                 std::min(topLeft.x(), available.left() + available.width() - popup.width()));
    const int y =
        std::max(available.top(),
                 std::min(topLeft.y(), available.top() + available.height() - popup.height()));
    return {x, y};
}

} // namespace tavrin
