#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace tavrin {

// Where an application window opens: wholly inside the available area of its screen (the
// screen less its panels and docks), whatever the window manager would have picked. Pure;
// screen coordinates with y growing downwards. A frame is the window with its decoration (title
// bar, borders), a client area the window's own content.
class WindowPlacement {
public:
    // What the decoration is taken to add before the window system tells: a title bar and thin
    // borders.
    static constexpr QMargins assumedDecoration{4, 36, 4, 4};

    // The client area of a window of the wanted size with this decoration: shrunk where it does
    // not fit (never below minimum), its frame centred in the available area and, when even the
    // minimum is too large, its frame's top left kept inside the area, so that the title bar
    // stays in reach.
    static QRect placed(QSize wanted, QSize minimum, const QRect& available,
                        const QMargins& decoration = assumedDecoration);

    // The frame moved (not resized) to lie inside the available area, keeping its top left in
    // the area when it is larger.
    static QRect keptInside(const QRect& frame, const QRect& available);
};

} // namespace tavrin
