/*
 * Draws the program's icons, one function per picture, from shapes on a field of about 16 by 16
 * units with y growing downwards. The functions keep no state and set no scale, so the size is up
 * to the caller's painter. Later shapes cover earlier ones, which makes the order of calls inside
 * a function part of the picture. Small helpers here add letters, a task box and a star to the
 * shapes taken from the icon kit.
 */
#include "iconglyphs.h"

#include "iconkit.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

namespace Orven02 {

using namespace IconKit;

namespace {

// Text as a filled outline scaled to fit box: small letters stay legible and
// scale with the rest of the icon.
void letters(QPainter &p, const QString &text, const QRectF &box, const QColor &colour)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The size only sets how finely the outline is made; the scale below cancels it.
    font.setPixelSize(64);
    QPainterPath outline;
    outline.addText(0, 0, font, text);
    const QRectF bounds = outline.boundingRect();
    // The smaller ratio keeps the proportions and fits both sides. The text must have a visible
    // outline, because its bounds are the divisor.
    const qreal scale = qMin(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform fit;
    // Applied to a point in reverse order: the outline's centre moves to the origin, is scaled
    // there and then moves to the centre of the box.
    fit.translate(box.center().x(), box.center().y());
    fit.scale(scale, scale);
    fit.translate(-bounds.center().x(), -bounds.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(fit.map(outline));
}

// Shared by taskDone() and taskNotDone(), so that the two pictures differ only by the tick.
void taskBox(QPainter &p)
{
    outlined(p, rectPath(QRectF(2.5, 2.5, 11, 11), 1.5), Colour::Paper);
}

// Ten corners 36 degrees apart, even ones on the outer radius and odd ones on the inner. Starting
// at -90 degrees puts the first point straight up: centre (8, 8.5) with radius 6.5 gives (8, 2).
QPainterPath star(const QPointF &centre, qreal outer, qreal inner)
{
    QPainterPath path;
    for (int corner = 0; corner < 10; ++corner) {
        const qreal radius = corner % 2 == 0 ? outer : inner;
        const qreal angle = qDegreesToRadians(-90.0 + corner * 36.0);
        const QPointF point = centre + QPointF(qCos(angle), qSin(angle)) * radius;
        corner == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

} // namespace

namespace IconGlyphs {

void organization(QPainter &p)
{
    building(p);
}

void structure(QPainter &p)
{
    // The links end where the boxes begin: at the upper box's lower edge, y 5.5, and at the
    // middles of the lower boxes' tops, x 4.5 and 12.5.
    QPainterPath links = linePath(QPointF(8.5, 5.5), QPointF(8.5, 8.5));
    links.moveTo(4.5, 10.5);
    links.lineTo(4.5, 8.5);
    links.lineTo(12.5, 8.5);
    links.lineTo(12.5, 10.5);
    p.setPen(QPen(Colour::Ink, 1));
    // An open path would otherwise be filled with whatever brush the painter still holds.
    p.setBrush(Qt::NoBrush);
    p.drawPath(links);

    outlined(p, rectPath(QRectF(5.5, 1.5, 6, 4)), Colour::Blue);
    outlined(p, rectPath(QRectF(1.5, 10.5, 6, 4)), Colour::PaleBlue);
    outlined(p, rectPath(QRectF(9.5, 10.5, 6, 4)), Colour::PaleBlue);
}

void instructions(QPainter &p)
{
    QPainterPath left(QPointF(8, 4.5));
    left.cubicTo(6, 3, 3.5, 2.5, 1.5, 3);
    left.lineTo(1.5, 13);
    left.cubicTo(3.5, 12.5, 6, 13, 8, 14.5);
    left.closeSubpath();
    // Mirrors the left page about x = 8 by x -> 16 - x: the spine stays in place and the outer
    // edge goes from 1.5 to 14.5. A change to the left page thus carries over to the right one.
    const QPainterPath right = QTransform(-1, 0, 0, 1, 16, 0).map(left);
    outlined(p, left, Colour::Paper);
    outlined(p, right, Colour::Paper);

    QPainterPath text;
    for (const qreal y : {6.5, 8.5, 10.5}) {
        text.moveTo(3.5, y);
        text.lineTo(6, y);
        text.moveTo(10, y);
        text.lineTo(12.5, y);
    }
    stroked(p, text, Colour::Blue, 1);
}

void protocols(QPainter &p)
{
    page(p, QRectF(2.5, 1.5, 10, 13));
    textLines(p, 4.5, 10.5, 5.5, 2);

    QPainterPath signature(QPointF(4, 12.5));
    signature.cubicTo(5, 9.5, 5.5, 14, 7, 11);
    stroked(p, signature, Colour::Blue, 0.9);

    // The seal comes after the text and the signature, as it overlaps the page's lower right
    // corner.
    p.setPen(QPen(Colour::Red, 1));
    p.setBrush(QColor(0xfb, 0xe3, 0xe1));
    p.drawEllipse(QPointF(11.5, 11.5), 3.5, 3.5);
    dot(p, QPointF(11.5, 11.5), 1.3, Colour::Red);
}

void control(QPainter &p)
{
    outlined(p, rectPath(QRectF(1.5, 2.5, 12, 11)), Colour::Paper);
    outlined(p, rectPath(QRectF(1.5, 2.5, 12, 3)), Colour::Red);
    stroked(p, linePath(QPointF(4.5, 1), QPointF(4.5, 3.5)), Colour::Ink, 1.2);
    stroked(p, linePath(QPointF(10.5, 1), QPointF(10.5, 3.5)), Colour::Ink, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(Colour::TextLine);
    for (const qreal y : {7, 10})
        for (const qreal x : {3.0, 5.5, 8.0})
            p.drawRect(QRectF(x, y, 1.5, 1.5));

    // A paper disc one unit larger than the clock covers the day squares beneath it and leaves a
    // pale rim around the dial.
    dot(p, QPointF(11.5, 11.5), 4.8, Colour::Paper);
    clock(p, QPointF(11.5, 11.5), 3.8, Colour::Blue, Colour::Paper);
}

void add(QPainter &p)
{
    QPainterPath plus = linePath(QPointF(8, 3), QPointF(8, 13));
    plus.moveTo(3, 8);
    plus.lineTo(13, 8);
    bold(p, plus, Colour::Green, 3);
}

void edit(QPainter &p)
{
    // The pencil is drawn lying along the x axis around the origin; the turn brings its tip from
    // (-7.5, 0) to about (2.7, 13.3), lower left. The painter stays turned on return, so the
    // caller must restore it before drawing anything else.
    p.translate(8, 8);
    p.rotate(-45);

    QPainterPath wood(QPointF(-7.5, 0));
    wood.lineTo(-4, -2);
    wood.lineTo(-4, 2);
    wood.closeSubpath();
    outlined(p, wood, QColor(0xf6, 0xdc, 0xa8));
    QPainterPath lead(QPointF(-7.5, 0));
    // The lead follows the slope of the wood: at x = -6 the wood reaches about 0.86 to either
    // side, the lead 0.9.
    lead.lineTo(-6, -0.9);
    lead.lineTo(-6, 0.9);
    lead.closeSubpath();
    outlined(p, lead, Colour::Ink);

    outlined(p, rectPath(QRectF(-4, -2, 8, 4)), Colour::Amber);
    outlined(p, rectPath(QRectF(4, -2, 1.5, 4)), Colour::Shade);
    outlined(p, rectPath(QRectF(5.5, -2, 2, 4), 0.8), QColor(0xe5, 0x73, 0x73));
}

void remove(QPainter &p)
{
    bold(p, crossPath(QRectF(4, 4, 8, 8)), Colour::Red, 3);
}

void refresh(QPainter &p)
{
    const QRectF circle(2.5, 2.5, 11, 11);
    // The same arc twice with the angle moved on by 180 degrees, so that the arrows chase each
    // other round one circle.
    arrowArc(p, circle, 30, 125, Colour::Blue);
    arrowArc(p, circle, 210, 125, Colour::Blue);
}

void personCard(QPainter &p)
{
    outlined(p, rectPath(QRectF(0.5, 2.5, 15, 11), 1.5), Colour::Paper);
    // The qualifier is needed: a plain person would find the icon function of this namespace,
    // which hides the kit's.
    IconKit::person(p, QRectF(2.5, 4.5, 5, 7), Colour::Blue);
    textLines(p, 9, 13.5, 5.5, 3);
}

void document(QPainter &p)
{
    page(p, QRectF(2.5, 1.5, 11, 13));
    stroked(p, linePath(QPointF(4.5, 4.5), QPointF(8.5, 4.5)), Colour::Blue, 1);
    textLines(p, 4.5, 11.5, 7.5, 3);
}

void markDone(QPainter &p)
{
    bold(p, checkPath(QRectF(2.5, 4, 11, 8)), Colour::Green, 2.5);
}

void print(QPainter &p)
{
    outlined(p, rectPath(QRectF(4.5, 1.5, 7, 5)), Colour::Paper);
    // The body covers the lower edge of the sheet going in, and the printed sheet is drawn after
    // it to lie in front.
    outlined(p, rectPath(QRectF(1.5, 5.5, 13, 6), 1.5), Colour::Shade);
    outlined(p, rectPath(QRectF(4.5, 9.5, 7, 5)), Colour::Paper);
    textLines(p, 6, 10, 11.5, 2);
    dot(p, QPointF(12.5, 7.5), 0.8, Colour::Green);
}

void exportSpreadsheet(QPainter &p)
{
    outlined(p, rectPath(QRectF(1.5, 1.5, 11, 13)), Colour::Paper);
    outlined(p, rectPath(QRectF(1.5, 1.5, 11, 3)), QColor(0xcd, 0xeb, 0xd3));
    QPainterPath grid;
    // The lines run from the header's lower edge at 4.5 to the sheet's edges at 14.5 and 12.5;
    // they must be moved along with the two rectangles above.
    for (const qreal x : {5.5, 8.5}) {
        grid.moveTo(x, 4.5);
        grid.lineTo(x, 14.5);
    }
    for (const qreal y : {7.5, 10.5}) {
        grid.moveTo(1.5, y);
        grid.lineTo(12.5, y);
    }
    p.setPen(QPen(Colour::TextLine, 1));
    p.drawPath(grid);
    badge(p, Colour::Green, BadgeMark::Arrow);
}

void setFilter(QPainter &p)
{
    funnel(p);
}

// Same funnel as setFilter(), told apart by the badge alone.
void removeFilter(QPainter &p)
{
    funnel(p);
    badge(p, Colour::Red, BadgeMark::Cross);
}

void copyDocument(QPainter &p)
{
    page(p, QRectF(1.5, 0.5, 9, 11));
    // The front page is the back one moved by 4 units both ways; only the front carries text,
    // since it hides most of the other.
    page(p, QRectF(5.5, 4.5, 9, 11));
    textLines(p, 7.5, 12.5, 8.5, 3);
}

void sort(QPainter &p)
{
    // First and last letter of the Russian alphabet, one above the other, with the arrow beside
    // them pointing from first to last.
    letters(p, QStringLiteral("А"), QRectF(0.5, 0.5, 7.5, 6.5), Colour::Ink);
    letters(p, QStringLiteral("Я"), QRectF(0.5, 9, 7.5, 6.5), Colour::Ink);
    QPainterPath arrow = linePath(QPointF(12.5, 1.5), QPointF(12.5, 14.5));
    arrow.moveTo(9.8, 11.8);
    arrow.lineTo(12.5, 14.5);
    arrow.lineTo(15.2, 11.8);
    stroked(p, arrow, Colour::Blue, 1.6);
}

void instruct(QPainter &p)
{
    IconKit::person(p, QRectF(0.5, 5.5, 9, 10), Colour::Blue);
    QPainterPath bubble = rectPath(QRectF(7.5, 0.5, 8, 6), 2);
    // The tail starts at y = 6, inside the bubble that ends at 6.5, so that the union below has a
    // single outline with no line across the joint.
    QPainterPath tail(QPointF(9.5, 6));
    tail.lineTo(8.5, 8.5);
    tail.lineTo(12, 6);
    tail.closeSubpath();
    outlined(p, bubble.united(tail), Colour::Paper);
    for (const qreal x : {9.5, 11.5, 13.5})
        dot(p, QPointF(x, 3.5), 0.8, Colour::Ink);
}

void search(QPainter &p)
{
    // The handle goes first: the lens, with its rim reaching about (10.2, 10.2) on the diagonal,
    // then covers the handle's start.
    stroked(p, linePath(QPointF(10, 10), QPointF(14, 14)), Colour::Ink, 2.5);
    p.setPen(QPen(Colour::Ink, 1.5));
    p.setBrush(Colour::PaleBlue);
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
}

void chooseOrganization(QPainter &p)
{
    building(p);
    badge(p, Colour::Blue, BadgeMark::Dots);
}

void division(QPainter &p)
{
    QPainterPath back(QPointF(1.5, 13.5));
    back.lineTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5.5);
    back.lineTo(14.5, 5.5);
    back.lineTo(14.5, 13.5);
    back.closeSubpath();
    // The back with its tab is a darker shade, so that it stands out above the front, which begins
    // only at y = 7.5.
    outlined(p, back, Colour::Folder.darker(115));
    outlined(p, rectPath(QRectF(1.5, 7.5, 13, 6)), Colour::Folder);
}

void person(QPainter &p)
{
    IconKit::person(p, QRectF(2.5, 1.5, 11, 13), Colour::Blue);
}

void taskDone(QPainter &p)
{
    taskBox(p);
    stroked(p, checkPath(QRectF(4.5, 5, 7, 5.5)), Colour::Green, 2);
}

void taskNotDone(QPainter &p)
{
    taskBox(p);
}

// Differs from taskDueSoon() in colour only, so shape and place should be changed in both.
void taskOverdue(QPainter &p)
{
    clock(p, QPointF(8, 8), 6, Colour::Red, QColor(0xfb, 0xe3, 0xe1));
}

void taskDueSoon(QPainter &p)
{
    clock(p, QPointF(8, 8), 6, Colour::Amber, QColor(0xfd, 0xf0, 0xd5));
}

void messageWarning(QPainter &p)
{
    QPainterPath triangle(QPointF(8, 1.5));
    triangle.lineTo(15, 14.5);
    triangle.lineTo(1, 14.5);
    triangle.closeSubpath();
    outlined(p, triangle, Colour::Red, Colour::Red.darker(130));
    // The stroke ends at 9.8 and the dot starts near 11.2, a gap that keeps the exclamation mark
    // readable.
    stroked(p, linePath(QPointF(8, 6), QPointF(8, 9.8)), Colour::Paper, 2);
    dot(p, QPointF(8, 12.3), 1.1, Colour::Paper);
}

void messageInfo(QPainter &p)
{
    p.setPen(QPen(Colour::Blue.darker(130), 1));
    p.setBrush(Colour::Blue);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    dot(p, QPointF(8, 4.8), 1.1, Colour::Paper);
    stroked(p, linePath(QPointF(8, 7.3), QPointF(8, 11.5)), Colour::Paper, 2);
}

void messageDocument(QPainter &p)
{
    page(p, QRectF(2.5, 1.5, 10, 13));
    textLines(p, 4.5, 10.5, 5.5, 2);
    // The last line stops at 6.5 instead of 10.5 to leave the corner to the badge.
    textLines(p, 4.5, 6.5, 9.5, 1);
    badge(p, Colour::Red, BadgeMark::Exclamation);
}

void currentOrganization(QPainter &p)
{
    outlined(p, star(QPointF(8, 8.5), 6.5, 2.8), Colour::Amber, Colour::Amber.darker(140));
}

void application(QPainter &p)
{
    const QRectF bounds(1.5, 0.5, 13, 15);
    // The gradient runs along the diagonal of the bounds, light at the upper left and dark at the
    // lower right.
    QLinearGradient fill(bounds.topLeft(), bounds.bottomRight());
    fill.setColorAt(0, Colour::Blue.lighter(135));
    fill.setColorAt(1, Colour::Blue.darker(125));
    outlined(p, shieldPath(bounds), fill, Colour::Blue.darker(160));
    // The tick is centred on the shield: 4.8 + 6.4 / 2 and 1.5 + 13 / 2 both give x = 8.
    stroked(p, checkPath(QRectF(4.8, 5.5, 6.4, 4.8)), Colour::Paper, 2);
}

} // namespace IconGlyphs

} // namespace Orven02
