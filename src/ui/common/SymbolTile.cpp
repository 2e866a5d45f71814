/*
 * Draws a rounded square with a vertical gradient and hands the symbol to SymbolImage::paint on
 * top of it. The size is fixed at construction, while the highlight colour is read from the
 * palette at each paint.
 */
#include "ui/common/SymbolTile.h"

#include "ui/common/SymbolImage.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

SymbolTile::SymbolTile(const QString& symbolName, int side, double cornerRadius, QWidget* parent)
    : QWidget(parent)
    , symbolName_(symbolName)
    , cornerRadius_(cornerRadius) {
    setFixedSize(side, side);
}

void SymbolTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = palette().color(QPalette::Highlight);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, accent.lighter(125));
    gradient.setColorAt(1, accent.darker(110));
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
    painter.fillPath(tile, gradient);
    // Leaves 26 % free on each side: a 100-pixel tile holds a symbol 48 pixels wide.
    const double inset = width() * 0.26;
    SymbolImage::paint(painter, symbolName_, QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                       Qt::white);
}

} // namespace tavrin
