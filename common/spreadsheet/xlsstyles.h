#pragma once

// The style tables of a BIFF8 workbook made from a sheet's distinct styles:
// the fonts, a colour palette holding the fills, and one cell XF record per
// style, after the fifteen style XFs every workbook starts with.

#include "cellstyle.h"

#include <QHash>
#include <QList>

namespace Spreadsheet {

class BiffStream;
class Sheet;

class XlsStyles {
public:
    // Throws AppError when the sheet has more fills than the palette holds.
    explicit XlsStyles(const Sheet &sheet);

    // FONT, XF, STYLE and PALETTE records, in the order the globals need.
    void write(BiffStream &out) const;

    // The XF of a style of the sheet, and of a cell with the default look.
    static quint16 xfOf(quint16 style) { return quint16(kFirstCellXf + style); }
    static constexpr quint16 kDefaultCellXf = 15;

private:
    static constexpr quint16 kFirstCellXf = kDefaultCellXf;

    quint16 fontIndex(const CellStyle &style) const;
    quint16 paletteIndex(QRgb colour) const;
    QRgb paletteColour(int entry) const;
    void writeFont(BiffStream &out, const FontKey &font) const;
    void writeCellXf(BiffStream &out, const CellStyle &style) const;

    const Sheet &m_sheet;
    QList<FontKey> m_fonts; // in record order; the first is the default font
    QList<QRgb> m_fills;    // palette entries after black and white
};

} // namespace Spreadsheet
