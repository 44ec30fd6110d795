#pragma once

// How one cell looks. What a style leaves at its default is the sheet's
// default: the default font, general alignment, no borders, no fill.

#include <QHashFunctions>
#include <QRgb>

namespace Spreadsheet {

enum class HAlign : quint8 { General, Left, Center, Right };
enum class VAlign : quint8 { Bottom, Center, Top };

// Thin black lines, one bit per side.
enum Border : quint8 {
    NoBorder = 0,
    BorderLeft = 1,
    BorderTop = 2,
    BorderRight = 4,
    BorderBottom = 8,
    BorderAll = BorderLeft | BorderTop | BorderRight | BorderBottom,
};

// A fill is an opaque colour (qRgb); kNoFill has alpha 0.
constexpr QRgb kNoFill = 0;

struct CellStyle {
    bool bold = false;
    quint8 fontSize = 10; // points
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool wrap = false;
    quint8 borders = NoBorder;
    QRgb fill = kNoFill;
    // A number cell counting days from 30.12.1899, shown as dd.mm.yyyy.
    bool date = false;

    bool hasFill() const { return qAlpha(fill) != 0; }
    bool hasBorder(Border side) const { return (borders & side) != 0; }
    bool operator==(const CellStyle &) const = default;
};

inline size_t qHash(const CellStyle &style, size_t seed = 0)
{
    return qHashMulti(seed, style.bold, style.fontSize, quint8(style.hAlign), quint8(style.vAlign), style.wrap,
                      style.borders, style.fill, style.date);
}

// The font part of a style: what the file formats keep in their font tables.
struct FontKey {
    bool bold = false;
    quint8 size = 10;

    bool operator==(const FontKey &) const = default;
};

inline FontKey fontOf(const CellStyle &style)
{
    return {style.bold, style.fontSize};
}

inline size_t qHash(const FontKey &font, size_t seed = 0)
{
    return qHashMulti(seed, font.bold, font.size);
}

} // namespace Spreadsheet
