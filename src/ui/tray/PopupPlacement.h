#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace tavrin {

// Where the bell panel opens: beside the tray icon, on the side away from the panel the icon
// sits in, or at the pointer when the tray gives no icon geometry; always kept inside the
// available area of that screen. Pure; screen coordinates with y growing downwards.
class PopupPlacement {
public:
    // Pixels between the icon (or the pointer) and the panel.
    static constexpr int gap = 4;

    static QPoint topLeft(QSize popup, std::optional<QRect> icon, QPoint pointer,
                          const QRect& available);

private:
    static QPoint besideAnchor(QSize popup, const QRect& anchor, const QRect& available);
    static QPoint keptInside(QPoint topLeft, QSize popup, const QRect& available);
};

} // namespace tavrin
