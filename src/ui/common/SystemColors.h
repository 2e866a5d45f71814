#pragma once

#include <QColor>
#include <QPalette>

namespace tavrin {

// The colours the windows use, taken from the system palette so that they read in light and
// dark themes alike.
struct SystemColors {
    // Text of lesser importance: the palette's text colour, softened towards the background.
    static QColor secondaryText(const QPalette& palette);
    // The outline of a card: the text colour at 8 % opacity.
    static QColor separator(const QPalette& palette);
    // Tints for symbols and state lines, lighter on dark backgrounds.
    static QColor green(const QPalette& palette);
    static QColor blue(const QPalette& palette);
    static QColor orange(const QPalette& palette);
    static QColor red(const QPalette& palette);

    static bool isDark(const QPalette& palette);
};

} // namespace tavrin
