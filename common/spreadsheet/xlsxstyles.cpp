/*
 * Turns the sheet's list of styles into the workbook's style part. Three tables first gather the
 * distinct fonts, fills and borders; they are written in turn, and then each style becomes a cell
 * format that points into them by position. Positions are the only link between the sections, so
 * the order in which a table is written and the index looked up in it have to agree. The sections
 * themselves follow the order fixed by the format's schema.
 */
#include "xlsxstyles.h"

#include "sheet.h"
#include "xlsxparts.h"

#include <QList>

#include <algorithm>

namespace Spreadsheet {

namespace {

// The first number format a workbook may define itself: the date cells'.
constexpr int kDateFormat = 164;

// Null stands for the format's own default, general alignment, for which no attribute is written.
// The same holds for bottom in verticalValue.
const char *horizontalValue(HAlign align)
{
    switch (align) {
    case HAlign::General:
        return nullptr;
    case HAlign::Left:
        return "left";
    case HAlign::Center:
        return "center";
    case HAlign::Right:
        return "right";
    }
    // Reached only by a value outside the enum, which then counts as the default. The switch has
    // no default label, so a compiler can warn of an alignment added later.
    return nullptr;
}

const char *verticalValue(VAlign align)
{
    switch (align) {
    case VAlign::Bottom:
        return nullptr;
    case VAlign::Center:
        return "center";
    case VAlign::Top:
        return "top";
    }
    return nullptr;
}

// The distinct values of one part of the styles, in the order of first use:
// the first is the default style's (the sheet's style 0).
template <typename Value>
class Table {
public:
    // Keeps the function that picks the part, so that collecting and looking up use the same key.
    // Styles with bold, plain and bold fonts of one size give two values and the indices 0, 1, 0.
    // The search is linear, which suits a short list of styles.
    Table(const Sheet &sheet, Value (*part)(const CellStyle &))
        : m_part(part)
    {
        for (const CellStyle &style : sheet.styles()) {
            if (!m_values.contains(part(style)))
                m_values << part(style);
        }
    }

    const QList<Value> &values() const { return m_values; }
    // Gives -1 for a part the table does not hold, so ask only about styles of the sheet it was
    // built from.
    int indexOf(const CellStyle &style) const { return int(m_values.indexOf(m_part(style))); }

private:
    Value (*m_part)(const CellStyle &);
    QList<Value> m_values;
};

// Gives all styles without a fill one key, whatever their fill field holds, so they share a single
// entry.
QRgb fillOf(const CellStyle &style)
{
    return style.hasFill() ? style.fill : kNoFill;
}

quint8 bordersOf(const CellStyle &style)
{
    return style.borders;
}

// Leaves the element open. The count is written before the children, so it has to be known
// beforehand and match them.
void startCounted(QXmlStreamWriter &xml, const QString &name, qsizetype count)
{
    xml.writeStartElement(name);
    xml.writeAttribute(QStringLiteral("count"), QString::number(count));
}

void writeValue(QXmlStreamWriter &xml, const QString &name, const QString &value)
{
    xml.writeEmptyElement(name);
    xml.writeAttribute(QStringLiteral("val"), value);
}

void writeFonts(QXmlStreamWriter &xml, const Table<FontKey> &fonts)
{
    startCounted(xml, QStringLiteral("fonts"), fonts.values().size());
    // A font's position in this loop is the fontId the cell formats use. Only weight and size come
    // from the key; the rest is the same for each font.
    for (const FontKey &font : fonts.values()) {
        xml.writeStartElement(QStringLiteral("font"));
        if (font.bold)
            xml.writeEmptyElement(QStringLiteral("b"));
        writeValue(xml, QStringLiteral("sz"), QString::number(font.size));
        writeValue(xml, QStringLiteral("name"), kDefaultFontName);
        writeValue(xml, QStringLiteral("family"), QStringLiteral("2")); // sans serif
        writeValue(xml, QStringLiteral("charset"), QStringLiteral("204")); // Cyrillic
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void writePatternFill(QXmlStreamWriter &xml, const QString &pattern)
{
    xml.writeStartElement(QStringLiteral("fill"));
    xml.writeEmptyElement(QStringLiteral("patternFill"));
    xml.writeAttribute(QStringLiteral("patternType"), pattern);
    xml.writeEndElement();
}

// Excel expects its grey pattern second, after no fill (the default
// style's, the first of the table).
void writeFills(QXmlStreamWriter &xml, const Table<QRgb> &fills)
{
    // One more than the table holds, for the grey pattern. A table of no fill, yellow and green
    // gives four elements: none at 0, grey at 1, yellow at 2 and green at 3.
    startCounted(xml, QStringLiteral("fills"), fills.values().size() + 1);
    writePatternFill(xml, QStringLiteral("none"));
    writePatternFill(xml, QStringLiteral("gray125"));
    // Skips the table's first value, already written above as "none". This relies on the sheet's
    // style 0 having no fill.
    for (QRgb colour : fills.values().mid(1)) {
        xml.writeStartElement(QStringLiteral("fill"));
        xml.writeStartElement(QStringLiteral("patternFill"));
        // In a solid pattern the foreground colour is the one that covers the cell, so the style's
        // colour goes into fgColor.
        xml.writeAttribute(QStringLiteral("patternType"), QStringLiteral("solid"));
        xml.writeEmptyElement(QStringLiteral("fgColor"));
        // The mask drops the colour's own alpha and "FF" makes it opaque. Padding to six digits
        // keeps leading zeros: 0x00FF7F becomes "FF00FF7F".
        xml.writeAttribute(QStringLiteral("rgb"), QStringLiteral("FF%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper());
        xml.writeEmptyElement(QStringLiteral("bgColor"));
        xml.writeAttribute(QStringLiteral("indexed"), QStringLiteral("64"));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Maps a table index to the position writeFills gave it: 0 stays 0, while 1 becomes 2 and 2
// becomes 3, past the grey pattern. The two functions have to change together.
int fillId(const Table<QRgb> &fills, const CellStyle &style)
{
    const int index = fills.indexOf(style);
    return index == 0 ? 0 : index + 1;
}

void writeBorders(QXmlStreamWriter &xml, const Table<quint8> &borders)
{
    // The order in which the schema wants the sides, with the diagonal after them.
    const std::pair<Border, const char *> sides[] = {
        {BorderLeft, "left"}, {BorderRight, "right"}, {BorderTop, "top"}, {BorderBottom, "bottom"}};
    startCounted(xml, QStringLiteral("borders"), borders.values().size());
    for (quint8 mask : borders.values()) {
        xml.writeStartElement(QStringLiteral("border"));
        for (const auto &[side, name] : sides) {
            // Each bit of the mask is one side. A side without a line still gets its element, only
            // empty: left and top set give thin lines there and empty right and bottom elements.
            if (!(mask & side)) {
                xml.writeEmptyElement(QLatin1String(name));
                continue;
            }
            xml.writeStartElement(QLatin1String(name));
            xml.writeAttribute(QStringLiteral("style"), QStringLiteral("thin"));
            xml.writeEmptyElement(QStringLiteral("color"));
            xml.writeAttribute(QStringLiteral("auto"), QStringLiteral("1"));
            xml.writeEndElement();
        }
        xml.writeEmptyElement(QStringLiteral("diagonal"));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Adds attributes to the xf tag just opened, so it has to be called before that element gets a
// child.
void writeFormatParts(QXmlStreamWriter &xml, int numberFormat, int font, int fill, int border)
{
    xml.writeAttribute(QStringLiteral("numFmtId"), QString::number(numberFormat));
    xml.writeAttribute(QStringLiteral("fontId"), QString::number(font));
    xml.writeAttribute(QStringLiteral("fillId"), QString::number(fill));
    xml.writeAttribute(QStringLiteral("borderId"), QString::number(border));
}

// A cell format based on the Normal style.
void writeCellFormat(QXmlStreamWriter &xml, const CellStyle &style, int font, int fill, int border)
{
    xml.writeStartElement(QStringLiteral("xf"));
    // 0 is the format's built-in General. The date number is valid only because writeXlsxStyles
    // defines it whenever some style is a date.
    writeFormatParts(xml, style.date ? kDateFormat : 0, font, fill, border);
    xml.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
    // The apply flags mark where a format departs from the Normal style. An id of 0 is Normal's
    // own font, fill or border and needs no flag.
    const auto apply = [&xml](const char *name, bool applied) {
        if (applied)
            xml.writeAttribute(QLatin1String(name), QStringLiteral("1"));
    };
    const char *horizontal = horizontalValue(style.hAlign);
    const char *vertical = verticalValue(style.vAlign);
    const bool aligned = horizontal || vertical || style.wrap;
    apply("applyNumberFormat", style.date);
    apply("applyFont", font != 0);
    apply("applyFill", fill != 0);
    apply("applyBorder", border != 0);
    // The last attribute of xf: once the alignment element is begun below, attributes go to that
    // one instead.
    apply("applyAlignment", aligned);
    if (aligned) {
        xml.writeEmptyElement(QStringLiteral("alignment"));
        if (horizontal)
            xml.writeAttribute(QStringLiteral("horizontal"), QLatin1String(horizontal));
        if (vertical)
            xml.writeAttribute(QStringLiteral("vertical"), QLatin1String(vertical));
        if (style.wrap)
            xml.writeAttribute(QStringLiteral("wrapText"), QStringLiteral("1"));
    }
    xml.writeEndElement();
}

} // namespace

void writeXlsxStyles(QXmlStreamWriter &xml, const Sheet &sheet)
{
    const auto &styles = sheet.styles();
    // Built before anything is written, as the cell formats further down need the finished tables
    // for their ids.
    const Table<FontKey> fonts(sheet, fontOf);
    const Table<QRgb> fills(sheet, fillOf);
    const Table<quint8> borders(sheet, bordersOf);

    xml.writeStartElement(QStringLiteral("styleSheet"));
    xml.writeAttribute(QStringLiteral("xmlns"), kXlsxMainNamespace);
    // The section is left out when no style is a date, as its count of 1 would then have nothing
    // to stand for.
    if (std::any_of(styles.begin(), styles.end(), [](const CellStyle &style) { return style.date; })) {
        startCounted(xml, QStringLiteral("numFmts"), 1);
        xml.writeEmptyElement(QStringLiteral("numFmt"));
        xml.writeAttribute(QStringLiteral("numFmtId"), QString::number(kDateFormat));
        xml.writeAttribute(QStringLiteral("formatCode"), QStringLiteral("dd.mm.yyyy"));
        xml.writeEndElement();
    }
    writeFonts(xml, fonts);
    writeFills(xml, fills);
    writeBorders(xml, borders);

    // The one base format, all ids 0, to which the xfId="0" of each cell format and of the Normal
    // style below refers.
    startCounted(xml, QStringLiteral("cellStyleXfs"), 1);
    xml.writeEmptyElement(QStringLiteral("xf"));
    writeFormatParts(xml, 0, 0, 0, 0);
    xml.writeEndElement();
    startCounted(xml, QStringLiteral("cellXfs"), qsizetype(styles.size()));
    // Styles are neither sorted nor merged here: the format at position n has to belong to style
    // n, because the cells carry that number in s.
    for (const CellStyle &style : styles)
        writeCellFormat(xml, style, fonts.indexOf(style), fillId(fills, style), borders.indexOf(style));
    xml.writeEndElement();

    startCounted(xml, QStringLiteral("cellStyles"), 1);
    xml.writeEmptyElement(QStringLiteral("cellStyle"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Normal"));
    xml.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("builtinId"), QStringLiteral("0"));
    xml.writeEndElement();
    xml.writeEndElement();
}

} // namespace Spreadsheet
