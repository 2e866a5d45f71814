/*
 * Draws symbols as filled vector outlines in a 100 x 100 box, y growing downwards. The shapes are
 * built from strokes, ellipses and curves, with inner marks cut out so that the background shows
 * through them. They go into one table, made at the first lookup and then shared; painting looks a
 * name up there and scales the outline, and an icon is that same painting on a transparent pixmap.
 */
#include "ui/common/SymbolImage.h"

#include "ui/common/WindowSymbolShapes.h"

#include <QHash>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPixmap>
#include <algorithm>

namespace tavrin {

namespace {

// A line of the given width with round caps and joins, as a filled outline.
QPainterPath stroke(const QList<QPointF>& points, double width) {
    // Needs at least one point: front() on an empty list is undefined.
    QPainterPath line(points.front());
    for (qsizetype i = 1; i < points.size(); ++i)
        line.lineTo(points[i]);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line);
}

QPainterPath disc() {
    QPainterPath path;
    path.addEllipse(QPointF(50, 50), 47, 47);
    return path;
}

// The parts overlap on purpose: the body ends at y 77 inside the rim (74 to 84), and the clapper
// starts at 76. United, they give one outline without inner edges.
QPainterPath bell() {
    QPainterPath body(QPointF(50, 15));
    body.cubicTo(32, 15, 22, 29, 22, 46);
    body.lineTo(22, 62);
    body.cubicTo(22, 68, 16, 73, 10, 77);
    body.lineTo(90, 77);
    body.cubicTo(84, 73, 78, 68, 78, 62);
    body.lineTo(78, 46);
    body.cubicTo(78, 29, 68, 15, 50, 15);
    body.closeSubpath();
    QPainterPath rim;
    rim.addRoundedRect(QRectF(7, 74, 86, 10), 5, 5);
    QPainterPath knob;
    knob.addEllipse(QPointF(50, 12), 7, 7);
    QPainterPath clapper;
    clapper.addEllipse(QPointF(50, 86), 11, 10);
    return body.united(rim).united(knob).united(clapper).simplified();
}

QPainterPath warningTriangle() {
    // The first corner is repeated so that the stroke also runs along the closing edge. Its width
    // of 12 rounds the corners and adds 6 outside, so the bottom edge lies at 92 instead of 86.
    const QList<QPointF> corners{{50, 12}, {92, 86}, {8, 86}, {50, 12}};
    QPainterPath triangle;
    triangle.addPolygon(QPolygonF(corners));
    QPainterPath rounded = triangle.united(stroke(corners, 12));
    QPainterPath mark = stroke({{50, 40}, {50, 62}}, 10);
    // The bar's round cap ends at 67 and the dot starts at 69.5, which keeps the two apart.
    mark.addEllipse(QPointF(50, 75.5), 6, 6);
    return rounded.subtracted(mark);
}

QPainterPath checkmarkCircle() {
    return disc().subtracted(stroke({{29, 51}, {43, 65}, {71, 36}}, 10));
}

QPainterPath arrowCircle() {
    QPainterPath arrow = stroke({{27, 50}, {70, 50}}, 10);
    arrow.addPath(stroke({{53, 32}, {71, 50}, {53, 68}}, 10));
    // Shaft and head overlap at the tip; simplified() merges them before they are cut out of the
    // disc.
    return disc().subtracted(arrow.simplified());
}

QPainterPath crossMark() {
    QPainterPath cross = stroke({{20, 20}, {80, 80}}, 13);
    cross.addPath(stroke({{80, 20}, {20, 80}}, 13));
    return cross.simplified();
}

QHash<QString, QPainterPath> symbolTable() {
    QHash<QString, QPainterPath> table{
        {QStringLiteral("bell.fill"), bell()},
        {QStringLiteral("exclamationmark.triangle.fill"), warningTriangle()},
        {QStringLiteral("checkmark.circle.fill"), checkmarkCircle()},
        {QStringLiteral("arrow.right.circle.fill"), arrowCircle()},
        {QStringLiteral("xmark"), crossMark()},
    };
    // Comes after the table is filled, since the bell is read from it. For a name in both, the
    // inserted shape replaces the earlier one.
    table.insert(windowSymbolShapes(table.value(QStringLiteral("bell.fill"))));
    return table;
}

const QHash<QString, QPainterPath>& symbols() {
    static const QHash<QString, QPainterPath> table = symbolTable();
    return table;
}

} // namespace

QPainterPath SymbolImage::path(const QString& symbolName) {
    return symbols().value(symbolName);
}

void SymbolImage::paint(QPainter& painter, const QString& symbolName, const QRectF& box,
                        const QColor& color) {
    // For a 40 x 20 box at the origin, side is 20, the origin moves to (10, 0) and the scale is
    // 0.2, so the symbol's middle (50, 50) lands on (20, 10), the box's centre.
    const double side = std::min(box.width(), box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 100, side / 100);
    painter.fillPath(path(symbolName), color);
    painter.restore();
}

QIcon SymbolImage::icon(const QString& symbolName, const QColor& color, int size) {
    QPixmap pixmap(size, size);
    // A new pixmap's content is undefined, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, symbolName, QRectF(0, 0, size, size), color);
    // Painting must end before the pixmap is handed to the icon.
    painter.end();
    return QIcon(pixmap);
}

} // namespace tavrin
