#include "xlsstyles.h"

#include "biffstream.h"
#include "sheet.h"

#include "data/apperror.h"

#include <algorithm>

namespace Spreadsheet {

namespace {

enum Record : quint16 {
    FontRecord = 0x0031,
    XfRecord = 0x00E0,
    FormatRecord = 0x041E,
    StyleRecord = 0x0293,
    PaletteRecord = 0x0092,
};

// The palette has 56 entries, addressed as colour indexes 8 to 63. Ours
// start with black (for the borders) and white, then the fills.
constexpr int kPaletteSize = 56;
constexpr quint16 kFirstPaletteIndex = 8;
constexpr quint16 kBlack = kFirstPaletteIndex;
constexpr quint16 kFirstFillIndex = kFirstPaletteIndex + 2;
// The system colours a cell without a fill names.
constexpr quint16 kSystemForeground = 64;
constexpr quint16 kSystemBackground = 65;
constexpr quint16 kAutomaticFontColour = 0x7FFF;
constexpr quint8 kCyrillicCharset = 204;
constexpr quint8 kThinLine = 1;
constexpr quint8 kSolidPattern = 1;
constexpr int kStyleXfCount = 15;
// The first number format a workbook may define itself: the date cells'.
constexpr quint16 kDateFormat = 164;
constexpr size_t kMaxXfCount = 4050;

quint8 horizontalCode(HAlign align)
{
    switch (align) {
    case HAlign::General:
        return 0;
    case HAlign::Left:
        return 1;
    case HAlign::Center:
        return 2;
    case HAlign::Right:
        return 3;
    }
    return 0;
}

quint8 verticalCode(VAlign align)
{
    switch (align) {
    case VAlign::Top:
        return 0;
    case VAlign::Center:
        return 1;
    case VAlign::Bottom:
        return 2;
    }
    // Reached only by a value outside the enumeration, which is treated as bottom.
    return 2;
}

} // namespace

XlsStyles::XlsStyles(const Sheet &sheet)
    : m_sheet(sheet)
{
    // Font indexes 0-3 are taken by the default font; the file format skips index 4.
    const FontKey defaultFont{false, quint8(kDefaultFontSize)};
    // Four equal entries keep list positions 0 to 3 the same as the file's indexes; the first
    // other font goes to position 4.
    m_fonts = {defaultFont, defaultFont, defaultFont, defaultFont};
    for (const CellStyle &style : sheet.styles()) {
        const FontKey font = fontOf(style);
        if (font != defaultFont && !m_fonts.contains(font))
            m_fonts.append(font);
        if (style.hasFill() && !m_fills.contains(style.fill))
            m_fills.append(style.fill);
    }
    // With 15 style XFs taken, 4035 cell styles fit, the default included.
    if (kStyleXfCount + sheet.styles().size() > kMaxXfCount)
        throw AppError(QStringLiteral("слишком много различных оформлений ячеек для формата Excel 97-2003"));
    // Black and white take two of the 56 entries, so 54 fills fit, at indexes 10 to 63.
    if (m_fills.size() > kPaletteSize - 2)
        throw AppError(QStringLiteral("слишком много цветов заливки для формата Excel 97-2003"));
}

void XlsStyles::write(BiffStream &out) const
{
    for (const FontKey &font : m_fonts)
        writeFont(out, font);
    const auto &styles = m_sheet.styles();
    if (std::any_of(styles.begin(), styles.end(), [](const CellStyle &style) { return style.date; })) {
        out.begin(FormatRecord);
        out.u16(kDateFormat);
        out.string(QStringLiteral("dd.mm.yyyy"));
        out.end();
    }

    for (int i = 0; i < kStyleXfCount; ++i) {
        out.begin(XfRecord);
        out.u16(0);      // font
        out.u16(0);      // number format: general
        out.u16(0xFFF5); // a style XF, locked, without a parent
        out.u8(verticalCode(VAlign::Bottom) << 4);
        out.u8(0);
        out.u8(0);
        out.u8(0); // every attribute valid
        out.u32(0);
        out.u32(0);
        out.u16(kSystemForeground | (kSystemBackground << 7));
        out.end();
    }
    for (const CellStyle &style : m_sheet.styles())
        writeCellXf(out, style);

    out.begin(StyleRecord);
    out.u16(0x8000); // built-in style on XF 0
    out.u8(0);       // "Normal"
    out.u8(0xFF);
    out.end();

    out.begin(PaletteRecord);
    out.u16(kPaletteSize);
    for (int i = 0; i < kPaletteSize; ++i) {
        const QRgb colour = paletteColour(i);
        out.u8(quint8(qRed(colour)));
        out.u8(quint8(qGreen(colour)));
        out.u8(quint8(qBlue(colour)));
        out.u8(0);
    }
    out.end();
}

QRgb XlsStyles::paletteColour(int entry) const
{
    if (entry == 0)
        return qRgb(0, 0, 0);
    // Entry 1 gives -1 and so white, entry 2 is the first fill, and entries past the last fill are
    // white again.
    const int fill = entry - (kFirstFillIndex - kFirstPaletteIndex);
    return fill >= 0 && fill < m_fills.size() ? m_fills[fill] : qRgb(255, 255, 255);
}

quint16 XlsStyles::fontIndex(const CellStyle &style) const
{
    const qsizetype position = m_fonts.indexOf(fontOf(style));
    // indexOf() finds the first of the four equal entries, so the default font gives 0. Position 4
    // becomes index 5, stepping over the index the format leaves out.
    return quint16(position <= 0 ? 0 : position + 1);
}

quint16 XlsStyles::paletteIndex(QRgb colour) const
{
    // The counterpart of paletteColour(): the first fill is index 10, written as palette entry 2.
    // Callers ask only for styles that have a fill.
    return quint16(kFirstFillIndex + m_fills.indexOf(colour));
}

void XlsStyles::writeFont(BiffStream &out, const FontKey &font) const
{
    out.begin(FontRecord);
    // A twip is a twentieth of a point, so 10 points are stored as 200.
    out.u16(quint16(font.size * 20)); // twips
    out.u16(0);
    out.u16(kAutomaticFontColour);
    out.u16(font.bold ? 700 : 400);
    out.u16(0); // no super- or subscript
    out.u8(0);  // no underline
    out.u8(0);
    out.u8(kCyrillicCharset);
    out.u8(0);
    out.shortString(kDefaultFontName);
    out.end();
}

void XlsStyles::writeCellXf(BiffStream &out, const CellStyle &style) const
{
    auto line = [&style](Border side) -> quint32 { return style.hasBorder(side) ? kThinLine : 0; };
    auto lineColour = [&style](Border side) -> quint32 { return style.hasBorder(side) ? kBlack : 0; };

    out.begin(XfRecord);
    out.u16(fontIndex(style));
    out.u16(style.date ? kDateFormat : 0); // number format: the date's or general
    out.u16(0x0001); // a cell XF, locked, on the style XF 0
    out.u8(quint8(horizontalCode(style.hAlign) | (style.wrap ? 0x08 : 0) | (verticalCode(style.vAlign) << 4)));
    out.u8(0);
    out.u8(0);
    out.u8(0xFC); // every attribute set here, not taken from the style XF
    out.u32(line(BorderLeft) | line(BorderRight) << 4 | line(BorderTop) << 8 | line(BorderBottom) << 12
            | lineColour(BorderLeft) << 16 | lineColour(BorderRight) << 23);
    out.u32(lineColour(BorderTop) | lineColour(BorderBottom) << 7 | quint32(style.hasFill() ? kSolidPattern : 0) << 26);
    const quint16 foreground = style.hasFill() ? paletteIndex(style.fill) : kSystemForeground;
    out.u16(quint16(foreground | (kSystemBackground << 7)));
    out.end();
}

} // namespace Spreadsheet
