#include "ui/common/WindowSymbolShapes.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <numbers>

namespace tavrin {

namespace {

QPainterPath strokeOf(const QPainterPath& line, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line);
}

QPainterPath line(const QList<QPointF>& points, double width) {
    QPainterPath path(points.front());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    return strokeOf(path, width);
}

// The union of the parts: overlapping parts stay filled.
QPainterPath unite(std::initializer_list<QPainterPath> parts) {
    QPainterPath result;
    for (const QPainterPath& part : parts)
        result = result.united(part);
    return result;
}

QPainterPath circle(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath polygon(const QList<QPointF>& corners) {
    QPainterPath path;
    path.addPolygon(QPolygonF(corners));
    path.closeSubpath();
    return path;
}

QPainterPath roundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath disc() {
    return circle({50, 50}, 47);
}

QPainterPath graduationCap() {
    const QPainterPath board =
        polygon({{50, 16}, {96, 37}, {50, 58}, {4, 37}})
            .united(line({{50, 16}, {96, 37}, {50, 58}, {4, 37}, {50, 16}}, 4));
    QPainterPath crown(QPointF(24, 47));
    crown.lineTo(24, 68);
    crown.cubicTo(34, 80, 66, 80, 76, 68);
    crown.lineTo(76, 47);
    crown.lineTo(50, 59);
    crown.closeSubpath();
    QPainterPath drop;
    drop.addEllipse(QPointF(86, 74), 5, 7);
    return unite({board, crown, line({{86, 41}, {86, 70}}, 4), drop});
}

QPainterPath calendar() {
    QPainterPath page = unite({line({{14, 22}, {86, 22}, {86, 88}, {14, 88}, {14, 22}}, 8),
                               roundedRect({10, 18, 80, 22}, 8), line({{32, 8}, {32, 22}}, 8),
                               line({{68, 8}, {68, 22}}, 8)});
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column)
            page.addRect(QRectF(23 + column * 15, 50 + row * 16, 9, 9));
    }
    return page;
}

// The bell, a little smaller and lower, with a round badge at its upper right.
QPainterPath bellWithBadge(const QPainterPath& bell) {
    const QPointF badge(79, 21);
    const QPainterPath smaller = QTransform::fromTranslate(0, 8).scale(0.9, 0.9).map(bell);
    return smaller.subtracted(circle(badge, 21)).united(circle(badge, 14));
}

QPainterPath sliders() {
    QPainterPath path;
    const double rows[3] = {22, 50, 78};
    const double knobs[3] = {66, 32, 56};
    for (int i = 0; i < 3; ++i)
        path =
            unite({path, line({{10, rows[i]}, {90, rows[i]}}, 7), circle({knobs[i], rows[i]}, 11)});
    return path;
}

// A round shape with scalloped edges, as on a seal of approval.
QPainterPath seal() {
    QPainterPath path;
    constexpr int points = 24;
    for (int i = 0; i <= points; ++i) {
        const double angle = 2 * std::numbers::pi * i / points;
        const double radius = i % 2 == 0 ? 47 : 39;
        const QPointF point(50 + radius * std::sin(angle), 50 - radius * std::cos(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

QPainterPath checkmarkSeal() {
    return seal().subtracted(line({{31, 51}, {44, 64}, {70, 37}}, 9));
}

QPainterPath shield() {
    QPainterPath path(QPointF(50, 4));
    path.cubicTo(64, 13, 78, 16, 90, 16);
    path.cubicTo(90, 58, 78, 82, 50, 96);
    path.cubicTo(22, 82, 10, 58, 10, 16);
    path.cubicTo(22, 16, 36, 13, 50, 4);
    path.closeSubpath();
    return path;
}

QPainterPath lockShield() {
    const QPainterPath lock = roundedRect({34, 46, 32, 26}, 4);
    QPainterPath shackle(QPointF(40, 47));
    shackle.lineTo(40, 40);
    shackle.arcTo(QRectF(40, 30, 20, 20), 180, -180);
    shackle.lineTo(60, 47);
    return shield().subtracted(lock.united(strokeOf(shackle, 6)));
}

QPainterPath bolt() {
    return polygon({{61, 4}, {18, 58}, {46, 58}, {38, 96}, {82, 41}, {54, 41}});
}

QPainterPath gear() {
    QPainterPath path = circle({50, 50}, 34);
    constexpr int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        QTransform turn;
        turn.translate(50, 50);
        turn.rotate(360.0 * i / teeth);
        path = path.united(turn.map(roundedRect({-9, -48, 18, 22}, 4)));
    }
    return path.subtracted(circle({50, 50}, 14));
}

QPainterPath wrenchAndScrewdriver() {
    const QPainterPath screwdriver =
        unite({line({{62, 62}, {24, 24}}, 7), line({{64, 64}, {84, 84}}, 15)});
    QTransform slot;
    slot.translate(70, 30);
    slot.rotate(45);
    const QPainterPath wrench = unite({line({{20, 80}, {60, 40}}, 11), circle({70, 30}, 17)})
                                    .subtracted(slot.map(roundedRect({-5, -22, 10, 22}, 2)));
    return screwdriver.united(wrench);
}

QPainterPath questionMarkCircle() {
    QPainterPath hook(QPointF(37, 38));
    hook.arcTo(QRectF(37, 24, 26, 26), 180, -240);
    hook.lineTo(50, 60);
    return disc().subtracted(unite({strokeOf(hook, 9), circle({50, 74}, 6)}));
}

QPainterPath clockArrowCirclePath() {
    QPainterPath arc;
    const QRectF ring(14, 14, 72, 72);
    arc.arcMoveTo(ring, 200);
    arc.arcTo(ring, 200, -320);
    // The arrow head at the open end of the ring, pointing along its turn, and the hands.
    return unite({strokeOf(arc, 8), polygon({{4, 52}, {24, 52}, {14, 66}}),
                  line({{50, 50}, {50, 30}}, 7), line({{50, 50}, {64, 58}}, 7)});
}

QPainterPath infoCircle() {
    return disc().subtracted(unite({line({{50, 46}, {50, 74}}, 10), circle({50, 28}, 6.5)}));
}

QPainterPath magnifyingGlass() {
    QPainterPath lens;
    lens.addEllipse(QPointF(42, 42), 27, 27);
    return unite({strokeOf(lens, 9), line({{62, 62}, {86, 86}}, 12)});
}

QPainterPath documentWithPicture() {
    return unite({line({{20, 8}, {80, 8}, {80, 92}, {20, 92}, {20, 8}}, 7),
                  polygon({{30, 50}, {44, 32}, {54, 44}, {60, 38}, {70, 50}}), circle({62, 24}, 5),
                  line({{32, 64}, {68, 64}}, 6), line({{32, 78}, {58, 78}}, 6)});
}

QPainterPath openBook() {
    QPainterPath left(QPointF(46, 26));
    left.cubicTo(34, 18, 18, 17, 6, 20);
    left.lineTo(6, 82);
    left.cubicTo(18, 79, 34, 80, 46, 88);
    left.closeSubpath();
    QPainterPath right = QTransform(-1, 0, 0, 1, 100, 0).map(left);
    const QPainterPath book = left.united(right);
    // Two text lines on each page, cut out.
    return book.subtracted(unite({line({{14, 40}, {36, 44}}, 5), line({{14, 56}, {36, 60}}, 5),
                                  line({{86, 40}, {64, 44}}, 5), line({{86, 56}, {64, 60}}, 5)}));
}

} // namespace

QHash<QString, QPainterPath> windowSymbolShapes(const QPainterPath& bell) {
    return {
        {QStringLiteral("graduationcap.fill"), graduationCap()},
        {QStringLiteral("calendar"), calendar()},
        {QStringLiteral("bell.badge.fill"), bellWithBadge(bell)},
        {QStringLiteral("slider.horizontal.3"), sliders()},
        {QStringLiteral("checkmark.seal.fill"), checkmarkSeal()},
        {QStringLiteral("lock.shield.fill"), lockShield()},
        {QStringLiteral("bolt.fill"), bolt()},
        {QStringLiteral("gearshape.fill"), gear()},
        {QStringLiteral("wrench.and.screwdriver.fill"), wrenchAndScrewdriver()},
        {QStringLiteral("questionmark.circle.fill"), questionMarkCircle()},
        {QStringLiteral("clock.arrow.circlepath"), clockArrowCirclePath()},
        {QStringLiteral("info.circle.fill"), infoCircle()},
        {QStringLiteral("magnifyingglass"), magnifyingGlass()},
        {QStringLiteral("doc.richtext"), documentWithPicture()},
        {QStringLiteral("book"), openBook()},
    };
}

} // namespace tavrin
