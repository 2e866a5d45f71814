#include "ui/common/WindowPlacement.h"

#include <algorithm>

namespace tavrin {

QRect WindowPlacement::placed(QSize wanted, QSize minimum, const QRect& available,
                              const QMargins& decoration) {
    const QSize room = available.size().shrunkBy(decoration);
    const QSize client = wanted.boundedTo(room).expandedTo(minimum);
    const QRect frame(QPoint(), client.grownBy(decoration));
    const QRect centred = frame.translated(available.center() - frame.center());
    return keptInside(centred, available).marginsRemoved(decoration);
}

QRect WindowPlacement::keptInside(const QRect& frame, const QRect& available) {
    // Right and bottom first, then left and top: a frame larger than the area keeps its top
    // left inside it.
    const int x =
        std::max(std::min(frame.left(), available.right() - frame.width() + 1), available.left());
    const int y =
        std::max(std::min(frame.top(), available.bottom() - frame.height() + 1), available.top());
    return QRect(QPoint(x, y), frame.size());
}

} // namespace tavrin
