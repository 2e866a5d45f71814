/*
 * Builds a table of filled vector shapes, one per symbol name, from hand-placed coordinates whose
 * y axis points down. Small helpers turn centre lines, circles, polygons and text into filled
 * areas, and the symbol functions combine these by union and subtraction, so that thin lines are
 * areas too and details inside a solid shape are real holes. Nothing is shared or cached between
 * the functions. The table function at the end calls them and passes the caller's bell on to the
 * one shape that needs it.
 */
#include "ui/common/WindowSymbolShapes.h"

#include <QFont>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <numbers>

namespace tavrin {

namespace {

// Half the width falls on either side of the path, and the round caps add as much beyond its ends:
// a 12 wide line from (50, 14) to (50, 86) covers y from 8 to 92.
QPainterPath strokeOf(const QPainterPath& line, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line);
}

// Needs at least one point, as front() has no result for an empty list. The line stays open unless
// the first point is repeated at the end; the round caps then make that corner look like the
// joined ones.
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
    // addPolygon() leaves the figure open, so closeSubpath() supplies the last edge and callers
    // need not repeat the first corner.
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
    // The outline stroked over the same corners rounds them and grows the board by 2. This also
    // covers the top edge of the crown: at x = 24 the board reaches down to about 48, past the
    // crown's 47, so no gap shows between them.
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
    // The day cells are only added, not united, which works because they touch neither each other
    // nor the frame: they span x 23 to 77 and y 50 to 75, inside a hollow of 18 to 82 and 40 to
    // 84.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column)
            page.addRect(QRectF(23 + column * 15, 50 + row * 16, 9, 9));
    }
    return page;
}

// The bell, a little smaller and lower, with a round badge at its upper right.
QPainterPath bellWithBadge(const QPainterPath& bell) {
    const QPointF badge(79, 21);
    // The scaling applies before the shift, so (50, 50) goes to (45, 53).
    const QPainterPath smaller = QTransform::fromTranslate(0, 8).scale(0.9, 0.9).map(bell);
    // The hole must be cut before the badge is added. Radius 21 against 14 leaves a clear ring 7
    // wide around the badge.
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
    // Points lie 15 degrees apart, clockwise from the top, alternating between radius 47 and 39: i
    // = 0 gives (50, 3) and i = 6 gives (97, 50). The count must stay even, so that the last step,
    // i = 24, lands on the starting point again.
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
    // The two halves mirror each other about x = 50, control points included, such as (64, 13) and
    // (36, 13). Change them in pairs.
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
    // Angles start at three o'clock and grow anticlockwise, so -180 from 180 runs over the top
    // from (40, 40) to (60, 40). The legs end at y = 47, just inside the lock's body, so the two
    // parts join.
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
        // The tooth is drawn above the origin, then turned, then moved to the centre, as the
        // operation added last applies first. It spans radius 26 to 48, so it is rooted inside the
        // body of radius 34 and stands out by 14.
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
    // The slot runs from the centre of the wrench's head to 22 outwards, past the head's radius of
    // 17, so it opens the jaw. Turning it by 45 degrees points it to the upper right, away from
    // the handle.
    QTransform slot;
    slot.translate(70, 30);
    slot.rotate(45);
    const QPainterPath wrench = unite({line({{20, 80}, {60, 40}}, 11), circle({70, 30}, 17)})
                                    .subtracted(slot.map(roundedRect({-5, -22, 10, 22}, 2)));
    return screwdriver.united(wrench);
}

QPainterPath questionMarkCircle() {
    QPainterPath hook(QPointF(37, 38));
    // The arc goes clockwise from the left, over the top, to the lower right at about (56, 48),
    // from where the stem leads back to the middle. arcTo() itself adds the short line up from
    // (37, 38).
    hook.arcTo(QRectF(37, 24, 26, 26), 180, -240);
    hook.lineTo(50, 60);
    return disc().subtracted(unite({strokeOf(hook, 9), circle({50, 74}, 6)}));
}

QPainterPath clockArrowCirclePath() {
    QPainterPath arc;
    const QRectF ring(14, 14, 72, 72);
    // Without arcMoveTo() a line from the origin would lead into the arc. The ring starts at the
    // lower left, near (16, 62), and runs clockwise for 320 degrees, leaving 40 open; the arrow
    // head sits at that start.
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
    // Maps x to 100 - x, so the inner edge at 46 becomes 54 and a gap of 8 remains as the spine.
    QPainterPath right = QTransform(-1, 0, 0, 1, 100, 0).map(left);
    const QPainterPath book = left.united(right);
    // Two text lines on each page, cut out.
    return book.subtracted(unite({line({{14, 40}, {36, 44}}, 5), line({{14, 56}, {36, 60}}, 5),
                                  line({{86, 40}, {64, 44}}, 5), line({{86, 56}, {64, 60}}, 5)}));
}

// The settings window's symbols and the teaching platforms'.

QPainterPath ring(QPointF centre, double outer, double width) {
    // Here outer is the outside edge, not the middle of the stroke: 46 with width 8 fills radius
    // 38 to 46.
    QPainterPath path;
    path.addEllipse(centre, outer, outer);
    QPainterPath inner;
    inner.addEllipse(centre, outer - width, outer - width);
    return path.subtracted(inner);
}

QPainterPath roundedOutline(const QRectF& box, double radius, double width) {
    QPainterPath outer;
    outer.addRoundedRect(box, radius, radius);
    QPainterPath inner;
    const double inset = width;
    // The band lies wholly inside box. The inner radius shrinks with the inset to keep the band
    // even, and stops at 0 when the width exceeds it, as with radius 6 and width 7, which gives
    // square inner corners.
    inner.addRoundedRect(box.adjusted(inset, inset, -inset, -inset), std::max(0.0, radius - inset),
                         std::max(0.0, radius - inset));
    return outer.subtracted(inner);
}

// A bold glyph centred on (50, 50), filling about height points.
QPainterPath glyph(const QString& text, double height) {
    QFont font;
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    QTransform transform;
    // The size comes from the outline's own bounds, not the font's metrics, so the visible shape
    // is what gets centred; the 100 pixel font size only sets the precision. Text must have a
    // visible outline, since its height is the divisor. An outline 80 high drawn at 50 is scaled
    // by 0.625.
    const double scale = height / bounds.height();
    transform.translate(50, 50);
    transform.scale(scale, scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    return transform.map(path);
}

// A head and shoulders standing on baseline, centred on x.
QPainterPath person(double x, double top, double size) {
    // The baseline is top + size. Head and shoulders stay apart by 0.08 of size: person(50, 36,
    // 48) has its head from about y 37 to 56 and its shoulders from 60 to 84.
    QPainterPath figure;
    figure.addEllipse(QPointF(x, top + size * 0.22), size * 0.2, size * 0.2);
    QPainterPath shoulders;
    shoulders.addRoundedRect(QRectF(x - size * 0.38, top + size * 0.5, size * 0.76, size * 0.5),
                             size * 0.3, size * 0.3);
    return figure.united(shoulders);
}

QPainterPath arc(QPointF centre, double radius, double startDegrees, double spanDegrees,
                 double width) {
    // Unlike in ring(), radius is the middle of the stroke. A negative span runs clockwise.
    QPainterPath line;
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    line.arcMoveTo(box, startDegrees);
    line.arcTo(box, startDegrees, spanDegrees);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(line);
}

QPainterPath squareAndPencil() {
    const QPainterPath pencil = line({{46, 56}, {84, 18}}, 12);
    QPainterPath square = roundedOutline(QRectF(10, 22, 66, 68), 12, 8);
    // Clears a path twice the pencil's width before the pencil is drawn, leaving 6 free on either
    // side of it.
    square = square.subtracted(line({{46, 56}, {84, 18}}, 24));
    QPainterPath tip;
    tip.addPolygon(QPolygonF({{38, 66}, {42, 52}, {52, 62}, {38, 66}}));
    return square.united(pencil).united(tip).simplified();
}

QPainterPath questionMarkCircleOutline() {
    return ring(QPointF(50, 50), 46, 8).united(glyph(QStringLiteral("?"), 50));
}

QPainterPath letterCircle(const QString& letter) {
    return disc().subtracted(glyph(letter, 54));
}

QPainterPath clockwiseArrow() {
    // Starts just left of the top, where the head sits, and runs clockwise to 160 degrees, so the
    // opening lies at the upper left, behind the head.
    QPainterPath path = arc(QPointF(50, 54), 32, 100, -300, 10);
    QPainterPath head;
    head.addPolygon(QPolygonF({{38, 8}, {60, 22}, {38, 36}, {38, 8}}));
    return path.united(head).simplified();
}

QPainterPath plusSign() {
    QPainterPath path = line({{50, 14}, {50, 86}}, 12);
    path.addPath(line({{14, 50}, {86, 50}}, 12));
    // addPath() only appends the second bar; simplified() merges the crossing bars into one
    // outline.
    return path.simplified();
}

QPainterPath trashCan() {
    QPainterPath path = line({{12, 24}, {88, 24}}, 8);
    path.addPath(roundedOutline(QRectF(36, 8, 28, 18), 6, 7));
    QPainterPath body;
    body.addPolygon(QPolygonF({{20, 30}, {80, 30}, {74, 92}, {26, 92}, {20, 30}}));
    // The hollow shares the body's top edge at y = 30, so the can is open under its lid, while the
    // floor stays 8 thick.
    QPainterPath hollow;
    hollow.addPolygon(QPolygonF({{28, 30}, {72, 30}, {67, 84}, {33, 84}, {28, 30}}));
    path.addPath(body.subtracted(hollow));
    for (double x : {40.0, 60.0})
        path.addPath(line({{x, 42}, {x, 74}}, 6));
    return path.simplified();
}

QPainterPath textDocument() {
    QPainterPath page;
    page.addPolygon(QPolygonF({{18, 6}, {60, 6}, {84, 30}, {84, 94}, {18, 94}, {18, 6}}));
    QPainterPath hollow;
    // The step at (56, 34) leaves the area up to the slanted edge filled, which forms the folded
    // corner.
    hollow.addPolygon(
        QPolygonF({{26, 14}, {56, 14}, {56, 34}, {76, 34}, {76, 86}, {26, 86}, {26, 14}}));
    QPainterPath path = page.subtracted(hollow);
    for (double y : {50.0, 62.0, 74.0})
        path.addPath(line({{36, y}, {66, y}}, 6));
    return path.simplified();
}

QPainterPath folder() {
    QPainterPath path;
    path.addRoundedRect(QRectF(6, 28, 88, 60), 10, 10);
    QPainterPath tab;
    tab.addRoundedRect(QRectF(6, 16, 38, 24), 8, 8);
    return path.united(tab).simplified();
}

QPainterPath radioWaves() {
    QPainterPath path;
    path.addEllipse(QPointF(50, 50), 10, 10);
    for (double radius : {24.0, 40.0}) {
        // Both spans are centred on the horizontal: -40 to 40 on the right, 140 to 220 on the
        // left.
        path.addPath(arc(QPointF(50, 50), radius, -40, 80, 8));
        path.addPath(arc(QPointF(50, 50), radius, 140, 80, 8));
    }
    return path.simplified();
}

QPainterPath clockFace() {
    QPainterPath path = ring(QPointF(50, 50), 46, 8);
    path.addPath(line({{50, 24}, {50, 52}, {68, 62}}, 8));
    return path.simplified();
}

QPainterPath personCard() {
    QPainterPath card;
    card.addRoundedRect(QRectF(8, 26, 84, 66), 12, 12);
    QPainterPath path = card.subtracted(person(50, 36, 48));
    path.addPath(line({{22, 14}, {78, 14}}, 7));
    return path.simplified();
}

QPainterPath globe() {
    QPainterPath meridians;
    meridians.addEllipse(QPointF(50, 50), 20, 44);
    // Taking the smaller ellipse out of the larger leaves a thin band to cut from the disc, not a
    // solid oval.
    QPainterPath innerMeridian;
    innerMeridian.addEllipse(QPointF(50, 50), 13, 38);
    QPainterPath path = disc().subtracted(meridians.subtracted(innerMeridian));
    path = path.subtracted(line({{4, 50}, {96, 50}}, 7));
    path = path.subtracted(line({{12, 28}, {88, 28}}, 6));
    path = path.subtracted(line({{12, 72}, {88, 72}}, 6));
    return path.simplified();
}

QPainterPath twoPeople() {
    QPainterPath path = person(36, 26, 50).united(person(66, 34, 44));
    path.addPath(arc(QPointF(14, 40), 10, 120, 120, 6));
    path.addPath(arc(QPointF(86, 40), 10, -60, 120, 6));
    return path.simplified();
}

QPainterPath videoCamera() {
    QPainterPath path;
    path.addRoundedRect(QRectF(6, 26, 60, 48), 12, 12);
    QPainterPath lens;
    lens.addPolygon(QPolygonF({{70, 44}, {94, 28}, {94, 72}, {70, 56}, {70, 44}}));
    return path.united(lens).simplified();
}

QPainterPath speechBubbles() {
    QPainterPath left;
    left.addEllipse(QRectF(4, 10, 60, 46));
    left.addPolygon(QPolygonF({{14, 44}, {10, 64}, {30, 52}, {14, 44}}));
    QPainterPath right;
    right.addEllipse(QRectF(38, 40, 58, 44));
    right.addPolygon(QPolygonF({{86, 72}, {92, 90}, {72, 80}, {86, 72}}));
    // The right bubble's ellipse grown by 6 on each side: (38, 40, 58, 44) becomes (32, 34, 70,
    // 56). Cutting it from the left bubble before the right one is added keeps them apart.
    QPainterPath gap;
    gap.addEllipse(QRectF(32, 34, 70, 56));
    return left.simplified().subtracted(gap).united(right.simplified());
}

} // namespace

// Each call builds the whole table again, unions included, so a caller with frequent lookups
// should keep the result. Both badge names give the same shape.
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
        {QStringLiteral("bell.badge"), bellWithBadge(bell)},
        {QStringLiteral("square.and.pencil"), squareAndPencil()},
        {QStringLiteral("questionmark.circle"), questionMarkCircleOutline()},
        {QStringLiteral("g.circle.fill"), letterCircle(QStringLiteral("G"))},
        {QStringLiteral("o.circle.fill"), letterCircle(QStringLiteral("O"))},
        {QStringLiteral("arrow.clockwise"), clockwiseArrow()},
        {QStringLiteral("plus"), plusSign()},
        {QStringLiteral("trash"), trashCan()},
        {QStringLiteral("doc.text"), textDocument()},
        {QStringLiteral("folder"), folder()},
        {QStringLiteral("dot.radiowaves.left.and.right"), radioWaves()},
        {QStringLiteral("clock"), clockFace()},
        {QStringLiteral("person.crop.rectangle.stack.fill"), personCard()},
        {QStringLiteral("globe.asia.australia.fill"), globe()},
        {QStringLiteral("person.2.wave.2.fill"), twoPeople()},
        {QStringLiteral("video.fill"), videoCamera()},
        {QStringLiteral("bubble.left.and.bubble.right.fill"), speechBubbles()},
    };
}

} // namespace tavrin
