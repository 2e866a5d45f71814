#pragma once

#include <QColor>
#include <QIcon>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

namespace tavrin {

// The symbols the banners and windows use, drawn by our own code and looked up by their
// symbol names: the banner's ("bell.fill", "exclamationmark.triangle.fill",
// "checkmark.circle.fill", "arrow.right.circle.fill", "xmark") and the windows' (listed in
// WindowSymbolShapes.cpp).
class SymbolImage {
public:
    // The symbol's outline in a 100 x 100 box; empty for an unknown name.
    static QPainterPath path(const QString& symbolName);

    // Fills the symbol, scaled to the largest square centred in box.
    static void paint(QPainter& painter, const QString& symbolName, const QRectF& box,
                      const QColor& color);

    // The symbol as an icon, for buttons and lists.
    static QIcon icon(const QString& symbolName, const QColor& color, int size = 64);
};

} // namespace tavrin
