/*
 * Derives a full palette from one button and one window colour, then sets the text, base and
 * highlight roles by hand.
 */
#include "DarkPalette.h"

namespace tavrin::cli {

QPalette darkPalette() {
    QPalette dark(QColor(0x3a, 0x3a, 0x3a), QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::WindowText, QColor(0xf2, 0xf2, 0xf2));
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::AlternateBase, QColor(0x32, 0x32, 0x32));
    dark.setColor(QPalette::Text, QColor(0xf2, 0xf2, 0xf2));
    dark.setColor(QPalette::ButtonText, QColor(0xf2, 0xf2, 0xf2));
    dark.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    dark.setColor(QPalette::Highlight, QColor(0x2f, 0x7c, 0xf6));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    // A setColor without a colour group writes all groups, so the greys for disabled text must
    // come after the colours above.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return dark;
}

} // namespace tavrin::cli
