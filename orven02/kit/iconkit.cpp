/*
 * Draws the building blocks of small icons with QPainter. The functions that return a QPainterPath
 * only build geometry and never touch the painter; the drawing functions set the pen or brush they
 * need and leave it set, so a caller that draws directly afterwards must set its own. Filled
 * shapes mostly go through outlined and open lines through stroked, which fix round caps and
 * joins. Building, funnel and badge have fixed places on the 16×16 grid, while the others follow
 * the rectangle, points or radius they are given.
 */
#include "iconkit.h"

#include <QPainter>
#include <QtMath>

namespace Orven02 {

namespace IconKit {

void outlined(QPainter &p, const QPainterPath &shape, const QBrush &fill, const QColor &edge, qreal width)
{
    p.setPen(QPen(edge, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(shape);
}

void stroked(QPainter &p, const QPainterPath &path, const QColor &colour, qreal width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// The stroker turns the line into the contour of a stroke, and simplified() merges overlapping
// parts, so strokes that cross get one common outer edge instead of edges running through the
// crossing. The edge adds half a unit on each side: a width of 2 comes out 3 units wide.
void bold(QPainter &p, const QPainterPath &path, const QColor &colour, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    outlined(p, stroker.createStroke(path).simplified(), colour, colour.darker(135));
}

void dot(QPainter &p, const QPointF &centre, qreal radius, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(centre, radius, radius);
}

QPainterPath rectPath(const QRectF &r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath linePath(const QPointF &from, const QPointF &to)
{
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

// The tick starts a little below half height at the left, touches the bottom at 38% of the width
// and ends in the top right corner. For a 10×10 rectangle at the origin the points are (0, 5.5),
// (3.8, 10) and (10, 0).
QPainterPath checkPath(const QRectF &r)
{
    QPainterPath path(QPointF(r.left(), r.top() + r.height() * 0.55));
    path.lineTo(r.left() + r.width() * 0.38, r.bottom());
    path.lineTo(r.topRight());
    return path;
}

QPainterPath crossPath(const QRectF &r)
{
    QPainterPath path = linePath(r.topLeft(), r.bottomRight());
    path.moveTo(r.topRight());
    path.lineTo(r.bottomLeft());
    return path;
}

// The path runs clockwise from the top middle, and the left half mirrors the right with its
// control points in reverse order. A change to one side therefore needs the same change on the
// other, or the shield becomes lopsided.
QPainterPath shieldPath(const QRectF &r)
{
    const qreal w = r.width();
    const qreal h = r.height();
    const qreal middle = r.center().x();
    const qreal shoulder = r.top() + h * 0.14;
    const qreal waist = r.top() + h * 0.45;
    QPainterPath path(QPointF(middle, r.top()));
    path.cubicTo(middle + w * 0.2, r.top() + h * 0.08, r.right() - w * 0.1, shoulder - h * 0.02, r.right(), shoulder);
    path.lineTo(r.right(), waist);
    path.cubicTo(r.right(), r.top() + h * 0.75, middle + w * 0.25, r.top() + h * 0.9, middle, r.bottom());
    path.cubicTo(middle - w * 0.25, r.top() + h * 0.9, r.left(), r.top() + h * 0.75, r.left(), waist);
    path.lineTo(r.left(), shoulder);
    path.cubicTo(r.left() + w * 0.1, shoulder - h * 0.02, middle - w * 0.2, r.top() + h * 0.08, middle, r.top());
    path.closeSubpath();
    return path;
}

void page(QPainter &p, const QRectF &r)
{
    const qreal fold = 3;
    QPainterPath sheet(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    outlined(p, sheet, Colour::Paper);

    // Drawn after the sheet so that it lies on top. The path stays open: filling closes it along
    // the diagonal, but no second line is drawn there because the sheet's outline already has one.
    QPainterPath corner(QPointF(r.right() - fold, r.top()));
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    outlined(p, corner, Colour::Shade);
}

// Flat caps make the lines end exactly at left and right. With top 5 and count 3 they lie at 5, 7
// and 9; a count of 0 draws nothing.
void textLines(QPainter &p, qreal left, qreal right, qreal top, int count)
{
    QPainterPath lines;
    for (int i = 0; i < count; ++i) {
        lines.moveTo(left, top + 2 * i);
        lines.lineTo(right, top + 2 * i);
    }
    p.setPen(QPen(Colour::TextLine, 1, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(lines);
}

void person(QPainter &p, const QRectF &r, const QColor &fill)
{
    const qreal w = r.width();
    const qreal h = r.height();
    const qreal middle = r.center().x();
    const qreal neck = r.top() + h * 0.56;
    QPainterPath body(r.bottomLeft());
    body.lineTo(r.left(), r.top() + h * 0.82);
    body.cubicTo(r.left(), neck + h * 0.04, r.left() + w * 0.18, neck, middle, neck);
    body.cubicTo(r.right() - w * 0.18, neck, r.right(), neck + h * 0.04, r.right(), r.top() + h * 0.82);
    body.lineTo(r.bottomRight());
    body.closeSubpath();
    outlined(p, body, fill);

    // The smaller limit wins, so the head fits both narrow and low rectangles: 12×14 gives
    // min(3.12, 3.5) = 3.12. The extra 0.5 in the centre below leaves room for the outer half of
    // the outline.
    const qreal headRadius = qMin(w * 0.26, h * 0.25);
    QPainterPath head;
    head.addEllipse(QPointF(middle, r.top() + headRadius + 0.5), headRadius, headRadius);
    outlined(p, head, fill);
}

void clock(QPainter &p, const QPointF &centre, qreal radius, const QColor &rim, const QColor &face)
{
    p.setPen(QPen(rim, 1.5));
    p.setBrush(face);
    p.drawEllipse(centre, radius, radius);

    // One path through the centre joins both hands there; the longer points up and the shorter
    // right, which reads as three o'clock.
    QPainterPath hands(centre + QPointF(0, -radius * 0.6));
    hands.lineTo(centre);
    hands.lineTo(centre + QPointF(radius * 0.45, 0));
    stroked(p, hands, Colour::Ink, 1.2);
}

// The head is always turned for counter-clockwise travel, so spanDegrees has to be positive, and
// circle has to be square for the head to sit at a right angle to the arc.
void arrowArc(QPainter &p, const QRectF &circle, qreal startDegrees, qreal spanDegrees, const QColor &colour)
{
    QPainterPath arc;
    // Without this move the arc would be joined to the origin by a straight line, because arcTo
    // connects from the current position.
    arc.arcMoveTo(circle, startDegrees);
    arc.arcTo(circle, startDegrees, spanDegrees);
    stroked(p, arc, colour, 2);

    // Screen y grows downward, so a counter-clockwise step turns this way.
    const qreal angle = qDegreesToRadians(startDegrees + spanDegrees);
    const QPointF end = arc.currentPosition();
    // For an arc that ends at 90 degrees, the top of the circle, ahead is (-1, 0), to the left,
    // and outward is (0, -1), up. The tip lies 2.6 units past the end and the base is 5.4 units
    // wide.
    const QPointF ahead(-qSin(angle), -qCos(angle));
    const QPointF outward(qCos(angle), -qSin(angle));
    QPainterPath head(end + ahead * 2.6);
    head.lineTo(end + outward * 2.7);
    head.lineTo(end - outward * 2.7);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
}

void building(QPainter &p)
{
    // The low wing comes first so that the tower's outline covers the wall they share at x = 9.5.
    outlined(p, rectPath(QRectF(9.5, 6.5, 5, 8)), Colour::Shade);
    outlined(p, rectPath(QRectF(1.5, 1.5, 8, 13)), Colour::Shade);

    p.setPen(Qt::NoPen);
    p.setBrush(Colour::Blue);
    for (const qreal top : {3, 6, 9}) {
        p.drawRect(QRectF(3, top, 2, 2));
        p.drawRect(QRectF(6, top, 2, 2));
    }
    p.drawRect(QRectF(11, 8, 2, 2));
    p.drawRect(QRectF(11, 11, 2, 2));
    p.setBrush(Colour::Ink);
    p.drawRect(QRectF(4, 12, 3, 2));
}

void funnel(QPainter &p)
{
    QPainterPath shape(QPointF(1.5, 2.5));
    shape.lineTo(14.5, 2.5);
    shape.lineTo(9.5, 8.5);
    shape.lineTo(9.5, 13);
    shape.lineTo(6.5, 14.5);
    shape.lineTo(6.5, 8.5);
    shape.closeSubpath();
    outlined(p, shape, Colour::Blue);
}

// Has to be drawn after the main shape. The circle spans 7 to 16 on both axes, up to the edge of
// the grid, and its paper-coloured ring sets it off from what lies beneath.
void badge(QPainter &p, const QColor &fill, BadgeMark mark)
{
    const QPointF centre(11.5, 11.5);
    p.setPen(QPen(Colour::Paper, 1));
    p.setBrush(fill);
    p.drawEllipse(centre, 4.5, 4.5);

    const qreal width = 1.6;
    switch (mark) {
    case BadgeMark::Cross:
        stroked(p, crossPath(QRectF(9.8, 9.8, 3.4, 3.4)), Colour::Paper, width);
        return;
    case BadgeMark::Exclamation:
        stroked(p, linePath(QPointF(11.5, 9.2), QPointF(11.5, 11.6)), Colour::Paper, width);
        dot(p, QPointF(11.5, 13.6), 0.8, Colour::Paper);
        return;
    case BadgeMark::Arrow: {
        QPainterPath arrow = linePath(QPointF(9.2, 11.5), QPointF(13.6, 11.5));
        arrow.moveTo(11.8, 9.7);
        arrow.lineTo(13.6, 11.5);
        arrow.lineTo(11.8, 13.3);
        stroked(p, arrow, Colour::Paper, width);
        return;
    }
    case BadgeMark::Dots:
        for (const qreal x : {9.4, 11.5, 13.6})
            dot(p, QPointF(x, 11.5), 0.8, Colour::Paper);
        return;
    }
}

} // namespace IconKit

} // namespace Orven02
