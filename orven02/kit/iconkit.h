#pragma once

// The shared vocabulary of the drawn icons: a small palette and the shapes
// several icons are built from. Icon coordinates are on a 16×16 grid and the
// caller scales the painter to the real size, so one unit is one pixel at
// 16 px; one-unit lines sit on half units to stay sharp there.

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace Orven02 {

namespace IconKit {

namespace Colour {
inline const QColor Ink{0x37, 0x47, 0x4f};
inline const QColor Paper{0xff, 0xff, 0xff};
inline const QColor Shade{0xdc, 0xe4, 0xea};
inline const QColor TextLine{0x9a, 0xa8, 0xb4};
inline const QColor Green{0x2f, 0x9e, 0x44};
inline const QColor Amber{0xe8, 0xa3, 0x17};
inline const QColor Red{0xd9, 0x41, 0x3a};
inline const QColor Blue{0x2f, 0x7b, 0xd8};
inline const QColor PaleBlue{0xd4, 0xe5, 0xf8};
inline const QColor Folder{0xf4, 0xc8, 0x5a};
} // namespace Colour

// Fills a shape and draws its outline, one unit wide unless told.
void outlined(QPainter &p, const QPainterPath &shape, const QBrush &fill, const QColor &edge = Colour::Ink,
              qreal width = 1);
// Draws a path as a line with round ends, without filling it.
void stroked(QPainter &p, const QPainterPath &path, const QColor &colour, qreal width);
// A thick line drawn as a filled shape with a darker edge, like the outlined shapes.
void bold(QPainter &p, const QPainterPath &path, const QColor &colour, qreal width);
void dot(QPainter &p, const QPointF &centre, qreal radius, const QColor &colour);

QPainterPath rectPath(const QRectF &r, qreal radius = 0);
QPainterPath linePath(const QPointF &from, const QPointF &to);
QPainterPath checkPath(const QRectF &r);
QPainterPath crossPath(const QRectF &r);
QPainterPath shieldPath(const QRectF &r);

// A sheet of paper with a folded top-right corner.
void page(QPainter &p, const QRectF &r);
// Grey text lines from left to right, every two units downward from top.
void textLines(QPainter &p, qreal left, qreal right, qreal top, int count);
// Head and shoulders filling r.
void person(QPainter &p, const QRectF &r, const QColor &fill);
void clock(QPainter &p, const QPointF &centre, qreal radius, const QColor &rim, const QColor &face);
// An arc drawn counter-clockwise from startDegrees with an arrowhead at its end.
void arrowArc(QPainter &p, const QRectF &circle, qreal startDegrees, qreal spanDegrees, const QColor &colour);
// The office building of the organization icons.
void building(QPainter &p);
void funnel(QPainter &p);

// A small round sign in the lower right corner over the main shape.
enum class BadgeMark { Cross, Exclamation, Arrow, Dots };
void badge(QPainter &p, const QColor &fill, BadgeMark mark);

} // namespace IconKit

} // namespace Orven02
