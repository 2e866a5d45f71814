#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>

class QAbstractButton;
class QLabel;
class QWidget;

namespace tavrin {

// The text styles of the windows, sized relative to the desktop's own font.
enum class TextStyle { largeTitle, title, title3, headline, body, caption };

// Fonts and colours from the system palette and font, so the windows follow the desktop's
// light or dark theme and its text size.
class SystemStyle {
public:
    static QFont font(TextStyle style, QFont::Weight weight = QFont::Normal);
    // The accent (selection) colour of the palette.
    static QColor accent(const QWidget& widget);
    // The colour of secondary text.
    static QColor secondary(const QWidget& widget);
    // Sets label's font and, when secondary, its text colour.
    static void styleLabel(QLabel& label, TextStyle style, QFont::Weight weight = QFont::Normal,
                           bool secondary = false);
    // A filled button in the accent colour: the window's main action.
    static void makeProminent(QAbstractButton& button);
    // The symbol drawn side x side logical pixels for widget's screen.
    static QPixmap symbol(const QString& symbolName, const QColor& color, int side,
                          const QWidget& widget);
};

} // namespace tavrin
