/*
 * Draws two larger pictures, each in design units of its own: a building on a tile and a splash
 * scene. Both are painted from back to front, since later shapes cover earlier ones, and both use
 * the palette and path helpers of IconKit. The splash scene lays down its background first, then
 * shifts the painter and adds the shield, the checklist and the hard hat. Neither picture saves or
 * restores the painter's state.
 */
#include "iconpictures.h"

#include "iconkit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace Orven02 {

using namespace IconKit;

namespace {

// The gradient is placed in painter coordinates, not as a fraction of the shape, so top and bottom
// have to match the shape it fills. Move a shape and its gradient numbers must move too.
QLinearGradient vertical(qreal top, qreal bottom, const QColor &upper, const QColor &lower)
{
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, upper);
    gradient.setColorAt(1, lower);
    return gradient;
}

// The colour fades to full transparency exactly at the radius, so the circle shows no edge.
void softCircle(QPainter &p, const QPointF &centre, qreal radius, const QColor &colour)
{
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, colour);
    glow.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius, radius);
}

void splashBackground(QPainter &p)
{
    QLinearGradient sky = vertical(0, 300, QColor(0xe3, 0xee, 0xfa), QColor(0xe2, 0xf3, 0xe8));
    // A third, lighter stop between the two ends: 0.55 of 300 puts it at y = 165.
    sky.setColorAt(0.55, QColor(0xf6, 0xf9, 0xfd));
    p.fillRect(QRectF(QPointF(0, 0), IconPictures::SplashDesignSize), sky);
    softCircle(p, QPointF(205, 45), 80, QColor(255, 255, 255, 200));
    softCircle(p, QPointF(30, 60), 45, QColor(0x2f, 0x7b, 0xd8, 40));
    softCircle(p, QPointF(210, 270), 70, QColor(0x2f, 0x9e, 0x44, 35));
    softCircle(p, QPointF(120, 276), 100, QColor(0x37, 0x47, 0x4f, 25));
}

void bigShield(QPainter &p)
{
    const QRectF bounds(62, 30, 116, 140);
    outlined(p, shieldPath(bounds), vertical(30, 170, Colour::Blue.lighter(140), Colour::Blue.darker(125)),
              Colour::Blue.darker(160), 3);
    // An inner rim, inset by 10 units and by 12 at the bottom, which gives 72 to 168 across and 40
    // to 158 down. It has no fill, so the gradient stays visible.
    outlined(p, shieldPath(bounds.adjusted(10, 10, -10, -12)), Qt::NoBrush, QColor(255, 255, 255, 90), 2);
    stroked(p, checkPath(QRectF(93, 78, 54, 38)), Colour::Paper, 12);
}

void checklist(QPainter &p)
{
    outlined(p, rectPath(QRectF(128, 140, 84, 112), 8), QColor(0x5b, 0x6b, 0x75), Colour::Ink, 2);
    outlined(p, rectPath(QRectF(137, 154, 66, 90), 3), Colour::Paper, Colour::Shade, 1);
    outlined(p, rectPath(QRectF(151, 132, 38, 18), 6), QColor(0xb0, 0xbe, 0xc5), Colour::Ink, 2);

    const qreal rows[] = {174, 200, 226};
    for (const qreal y : rows) {
        outlined(p, rectPath(QRectF(144, y - 7, 14, 14), 3), Colour::Paper, Colour::Ink, 1.5);
        stroked(p, linePath(QPointF(166, y), QPointF(195, y)), Colour::TextLine, 3);
    }
    // Only the first two rows are ticked. Each tick spans y - 9 to y + 3, so it rises 2 units
    // above its box, which starts at y - 7.
    for (const qreal y : {rows[0], rows[1]})
        stroked(p, checkPath(QRectF(145, y - 9, 14, 12)), Colour::Green, 3);
}

void hardHat(QPainter &p)
{
    QPainterPath dome(QPointF(30, 236));
    dome.cubicTo(30, 198, 52, 176, 80, 176);
    dome.cubicTo(108, 176, 130, 198, 130, 236);
    dome.closeSubpath();
    const QColor edge = Colour::Amber.darker(150);
    outlined(p, dome, vertical(176, 236, QColor(0xff, 0xd8, 0x6e), Colour::Amber.darker(110)), edge, 2.5);
    outlined(p, rectPath(QRectF(71, 177, 18, 59), 6), QColor(0xff, 0xe2, 0x8a), edge, 2);

    QPainterPath shine(QPointF(42, 222));
    shine.cubicTo(42, 204, 52, 192, 64, 187);
    stroked(p, shine, QColor(255, 255, 255, 150), 5);

    // The brim comes last because it starts at 232 and hides the lower ends of the dome and the
    // ridge, both at 236.
    outlined(p, rectPath(QRectF(16, 232, 128, 14), 7), vertical(232, 246, Colour::Amber, Colour::Amber.darker(120)),
              edge, 2.5);
}

} // namespace

namespace IconPictures {

void organizationEmblem(QPainter &p)
{
    outlined(p, rectPath(QRectF(1.5, 1.5, 45, 45), 10), vertical(1.5, 46.5, QColor(0x5a, 0x9c, 0xea), Colour::Blue.darker(130)),
              Colour::Blue.darker(160), 1);

    p.setPen(Qt::NoPen);
    p.setBrush(Colour::Paper);
    p.drawRect(QRectF(11, 9, 16, 30));
    p.drawRect(QRectF(27, 19, 11, 20));

    p.setBrush(Colour::Blue);
    for (const qreal top : {13, 20, 27}) {
        p.drawRect(QRectF(14, top, 4, 4));
        p.drawRect(QRectF(20, top, 4, 4));
    }
    p.drawRect(QRectF(30.5, 23, 4, 4));
    p.drawRect(QRectF(30.5, 30, 4, 4));
    p.setBrush(Colour::Ink);
    p.drawRect(QRectF(16.5, 33, 5, 6));

    // Drawn last, over the feet of both blocks and the door, which all end at y = 39; the line
    // covers 38.5 to 40.5.
    stroked(p, linePath(QPointF(7, 39.5), QPointF(41, 39.5)), Colour::Paper, 2);
}

void splashBanner(QPainter &p)
{
    splashBackground(p);
    // The group sits a little below the middle, on its shadow.
    p.translate(0, 14);
    bigShield(p);
    checklist(p);
    hardHat(p);
}

} // namespace IconPictures

} // namespace Orven02
