/*
 * Turns a Sheet into the XML of an OpenDocument spreadsheet's parts: the manifest, the metadata,
 * the default styles and the content. Each part starts with a root that declares the prefixes it
 * is given. In the content the styles come first, as the columns, rows and cells after them refer
 * to them by names made from the sheet's sizes and style indexes. The columns go through the
 * QXmlStreamWriter, but the rows go as bytes straight into its device, so the writer must stay
 * idle until the last row is out.
 */
#include "odsxml.h"

#include "sheet.h"
#include "xmlbytes.h"

#include "data/conventions.h"

#include <QDate>
#include <QList>

#include <algorithm>

#include <map>

namespace Spreadsheet {

namespace {

const QString kOdfVersion = QStringLiteral("1.2");

// A prefix has to be listed here before a root can name it: startRoot looks it up with at(), which
// throws std::out_of_range for a missing one.
const std::map<QString, QString> kNamespaces = {
    {QStringLiteral("office"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0")},
    {QStringLiteral("style"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0")},
    {QStringLiteral("text"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0")},
    {QStringLiteral("table"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0")},
    {QStringLiteral("fo"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")},
    {QStringLiteral("svg"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0")},
    {QStringLiteral("meta"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0")},
    {QStringLiteral("number"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0")},
    {QStringLiteral("manifest"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0")},
};

// Qualified names are written as they are; the root declares the prefixes.
void startRoot(QXmlStreamWriter &xml, const QString &name, const QStringList &prefixes)
{
    xml.writeStartElement(name);
    for (const QString &prefix : prefixes)
        xml.writeAttribute(QStringLiteral("xmlns:") + prefix, kNamespaces.at(prefix));
    // The version attribute takes the prefix of the root itself: "office:document-meta" gives
    // "office:version", "manifest:manifest" gives "manifest:version".
    xml.writeAttribute(name.section(QLatin1Char(':'), 0, 0) + QStringLiteral(":version"), kOdfVersion);
}

QString points(double value)
{
    // QString::number ignores the locale, so the decimal sign is the point that XML lengths need:
    // 12.75 gives "12.75pt", 15 gives "15.00pt".
    return QString::number(value, 'f', 2) + QStringLiteral("pt");
}

// Excel's measure of a column: characters of 7 pixels at 96 dpi, plus 5
// pixels of padding.
QString columnWidth(double characters)
{
    // 13 characters are 13 * 7 + 5 = 96 pixels, which gives "1.0000in".
    return QString::number((characters * 7 + 5) / 96, 'f', 4) + QStringLiteral("in");
}

QString cssColour(QRgb colour)
{
    // The mask drops the alpha byte, which would otherwise add digits, and the zero fill keeps the
    // length at six: 0xFF00FF00 gives "#00ff00".
    return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// The style:font-name attributes refer to this declaration by its name. Both styles.xml and
// content.xml have such attributes, so each of them writes the declaration for itself.
void writeFontFaces(QXmlStreamWriter &xml)
{
    xml.writeStartElement(QStringLiteral("office:font-face-decls"));
    xml.writeEmptyElement(QStringLiteral("style:font-face"));
    xml.writeAttribute(QStringLiteral("style:name"), kDefaultFontName);
    // The quotes keep a family name with spaces in it together as one name.
    xml.writeAttribute(QStringLiteral("svg:font-family"), QLatin1Char('\'') + kDefaultFontName + QLatin1Char('\''));
    xml.writeEndElement();
}

// Leaves the element open so that the caller can add properties; the caller closes it with
// writeEndElement.
void startStyle(QXmlStreamWriter &xml, const QString &name, const QString &family)
{
    xml.writeStartElement(QStringLiteral("style:style"));
    xml.writeAttribute(QStringLiteral("style:name"), name);
    xml.writeAttribute(QStringLiteral("style:family"), family);
}

void writeRowHeight(QXmlStreamWriter &xml, double height)
{
    xml.writeEmptyElement(QStringLiteral("style:table-row-properties"));
    xml.writeAttribute(QStringLiteral("style:row-height"), points(height));
    // Makes the height a fixed one, so that a program does not fit the row to its contents
    // instead.
    xml.writeAttribute(QStringLiteral("style:use-optimal-row-height"), QStringLiteral("false"));
}

// Null means that no alignment is written, which leaves the program to align the cell by its kind
// of value.
const char *horizontalValue(HAlign align)
{
    switch (align) {
    case HAlign::General:
        return nullptr;
    case HAlign::Left:
        return "start";
    case HAlign::Center:
        return "center";
    case HAlign::Right:
        return "end";
    }
    return nullptr;
}

const char *verticalValue(VAlign align)
{
    switch (align) {
    case VAlign::Bottom:
        return "bottom";
    case VAlign::Center:
        return "middle";
    case VAlign::Top:
        return "top";
    }
    return "bottom";
}

// Both the data style and the cell styles that use it take the name from here, so the reference
// cannot drift from the definition.
const QString kDateStyleName = QStringLiteral("N1");

// How the date cells show their dates: dd.mm.yyyy.
void writeDateStyle(QXmlStreamWriter &xml)
{
    xml.writeStartElement(QStringLiteral("number:date-style"));
    xml.writeAttribute(QStringLiteral("style:name"), kDateStyleName);
    auto part = [&xml](const QString &name) {
        xml.writeEmptyElement(name);
        // The long form gives the day and month two digits and the year four, as in "05.03.2024";
        // the short form would drop the leading zeros.
        xml.writeAttribute(QStringLiteral("number:style"), QStringLiteral("long"));
    };
    auto point = [&xml] { xml.writeTextElement(QStringLiteral("number:text"), QStringLiteral(".")); };
    part(QStringLiteral("number:day"));
    point();
    part(QStringLiteral("number:month"));
    point();
    part(QStringLiteral("number:year"));
    xml.writeEndElement();
}

void writeCellStyle(QXmlStreamWriter &xml, const QString &name, const CellStyle &style)
{
    startStyle(xml, name, QStringLiteral("table-cell"));
    xml.writeAttribute(QStringLiteral("style:parent-style-name"), QStringLiteral("Default"));
    if (style.date)
        xml.writeAttribute(QStringLiteral("style:data-style-name"), kDateStyleName);

    // Attributes written after writeEmptyElement belong to that element until the next one starts,
    // so each group of properties has to be complete before the following element is begun.
    xml.writeEmptyElement(QStringLiteral("style:table-cell-properties"));
    xml.writeAttribute(QStringLiteral("style:vertical-align"), QLatin1String(verticalValue(style.vAlign)));
    if (style.wrap)
        xml.writeAttribute(QStringLiteral("fo:wrap-option"), QStringLiteral("wrap"));
    if (style.hasFill())
        xml.writeAttribute(QStringLiteral("fo:background-color"), cssColour(style.fill));
    const std::pair<Border, const char *> sides[] = {
        {BorderLeft, "fo:border-left"}, {BorderTop, "fo:border-top"},
        {BorderRight, "fo:border-right"}, {BorderBottom, "fo:border-bottom"}};
    for (const auto &[side, attribute] : sides) {
        if (style.hasBorder(side))
            xml.writeAttribute(QLatin1String(attribute), QStringLiteral("0.5pt solid #000000"));
    }
    // The alignment takes two elements. Its source still belongs to the cell properties opened
    // above, so it must be written before the paragraph properties start; "fix" tells the program
    // to use fo:text-align rather than the kind of value.
    if (const char *align = horizontalValue(style.hAlign)) {
        xml.writeAttribute(QStringLiteral("style:text-align-source"), QStringLiteral("fix"));
        xml.writeEmptyElement(QStringLiteral("style:paragraph-properties"));
        xml.writeAttribute(QStringLiteral("fo:text-align"), QLatin1String(align));
    }

    xml.writeEmptyElement(QStringLiteral("style:text-properties"));
    xml.writeAttribute(QStringLiteral("style:font-name"), kDefaultFontName);
    xml.writeAttribute(QStringLiteral("fo:font-size"), points(style.fontSize));
    xml.writeAttribute(QStringLiteral("fo:font-weight"), style.bold ? QStringLiteral("bold") : QStringLiteral("normal"));
    xml.writeEndElement();
}

// Names of the column and row styles: one per distinct width and height.
class LayoutStyles {
public:
    explicit LayoutStyles(const Sheet &sheet)
    {
        for (const auto &[col, width] : sheet.columnWidths())
            nameOf(m_widths, width, "co");
        // Named even when no row sets a height, because row() looks up whatever height the sheet
        // reports and at() throws for one without a name. Being the first, it is "ro1".
        nameOf(m_heights, kDefaultRowHeight, "ro");
        for (const auto &[row, height] : sheet.rowHeights())
            nameOf(m_heights, height, "ro");
    }

    void write(QXmlStreamWriter &xml) const
    {
        for (const auto &[width, name] : m_widths) {
            startStyle(xml, name, QStringLiteral("table-column"));
            xml.writeEmptyElement(QStringLiteral("style:table-column-properties"));
            xml.writeAttribute(QStringLiteral("style:column-width"), columnWidth(width));
            xml.writeEndElement();
        }
        for (const auto &[height, name] : m_heights) {
            startStyle(xml, name, QStringLiteral("table-row"));
            writeRowHeight(xml, height);
            xml.writeEndElement();
        }
    }

    // Empty for a column of the default width.
    QString column(const Sheet &sheet, int col) const
    {
        // The constructor names only the widths set in the sheet, so a column without one must not
        // reach at(). The sheet has to be the one this object was built from, with its sizes
        // unchanged.
        const auto width = sheet.columnWidths().find(col);
        return width == sheet.columnWidths().end() ? QString() : m_widths.at(width->second);
    }
    QString row(const Sheet &sheet, int row) const { return m_heights.at(sheet.rowHeight(row)); }

private:
    static void nameOf(std::map<double, QString> &names, double size, const char *prefix)
    {
        // Sizes share a name only when they are equal as doubles. The right side is evaluated
        // before names[size] adds its entry, so the numbers start at 1: "co1", then "co2".
        if (!names.count(size))
            names[size] = QLatin1String(prefix) + QString::number(names.size() + 1);
    }

    std::map<double, QString> m_widths;
    std::map<double, QString> m_heights;
};

QString cellStyleName(quint16 style)
{
    // writeCell spells the same "ce" prefix by itself, so a change here has to be made there too:
    // style 3 is "ce3" in both.
    return QStringLiteral("ce") + QString::number(style);
}

// ODF folds runs of spaces and drops them at the ends of a paragraph: such
// spaces are written as <text:s>, line breaks start a new paragraph.
void writeParagraphs(XmlBytes &out, const QString &text)
{
    // Text that needs no folding goes out in one piece, without the copy and the scan below.
    const bool oneParagraph = !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
    if (oneParagraph && !text.startsWith(QLatin1Char(' ')) && !text.endsWith(QLatin1Char(' '))
        && !text.contains(QLatin1String("  "))) {
        out.markup("<text:p>").text(text).markup("</text:p>");
        return;
    }
    QString plain = text;
    // "\r\n" now counts as one break, while a lone "\r" vanishes without starting a paragraph. An
    // empty line still gives an empty paragraph.
    plain.remove(QLatin1Char('\r'));
    for (const QStringView line : QStringView(plain).split(QLatin1Char('\n'))) {
        out.markup("<text:p>");
        qsizetype i = 0;
        while (i < line.size()) {
            // Each turn takes one word and the run of spaces after it. For "a  b" the first turn
            // writes "a", one plain space and one text:s, and the second writes "b".
            qsizetype end = i;
            while (end < line.size() && line.at(end) != QLatin1Char(' '))
                ++end;
            out.text(line.mid(i, end - i));
            qsizetype spaces = 0;
            while (end + spaces < line.size() && line.at(end + spaces) == QLatin1Char(' '))
                ++spaces;
            // One space between two words stays a plain space.
            const qsizetype plain = end > 0 && end + spaces < line.size() ? 1 : 0;
            if (plain)
                out.markup(" ");
            // In " a" the word ends at 0 and in "a " the run reaches the line's end, so plain is 0
            // and the single space becomes a text:s. "a   b" has plain 1 and a text:s with the
            // count 2.
            const qsizetype folded = spaces - plain;
            if (folded > 1)
                out.markup("<text:s").attribute("text:c", folded).markup("/>");
            else if (folded == 1)
                out.markup("<text:s/>");
            i = end + spaces;
        }
        out.markup("</text:p>");
    }
}

void writeCell(XmlBytes &out, const Cell &cell, bool date, int spanned)
{
    out.markup("<table:table-cell");
    // Style 0 goes unnamed, because writeOdsContent defines cell styles only from index 1 on.
    if (cell.style != 0)
        out.markup(" table:style-name=\"ce").number(cell.style).markup("\"");
    if (spanned > 1)
        out.attribute("table:number-columns-spanned", spanned);
    // A date or a number is read from its value and shown in the cell's
    // style: a paragraph of its text beside it would only double the bytes
    // of the largest sheets.
    if (cell.isNumber && date) {
        // The cast drops the fraction, so a value with a time of day keeps just its day: 45000.75
        // is taken as day 45000.
        const QDate day = Conventions::dateFromDayNumber(qint64(cell.number));
        out.markup(" office:value-type=\"date\"").attribute("office:date-value", Conventions::isoTextFromDate(day)).markup("/>");
        return;
    }
    if (cell.isNumber) {
        out.markup(" office:value-type=\"float\" office:value=\"").real(cell.number).markup("\"/>");
        return;
    }
    if (cell.text.isEmpty()) {
        out.markup("/>");
        return;
    }
    out.markup(" office:value-type=\"string\">");
    writeParagraphs(out, cell.text);
    out.markup("</table:table-cell>");
}

void writeRepeated(XmlBytes &out, const char *element, int count)
{
    out.markup("<").markup(element);
    // The attribute defaults to 1, so it is left out for a single element; three blanks become one
    // element with the count 3.
    if (count > 1)
        out.attribute("table:number-columns-repeated", count);
    out.markup("/>");
}

void writeRowCells(XmlBytes &out, const Sheet &sheet, int row)
{
    const std::vector<Cell> &cells = sheet.row(row);
    int blanks = 0;
    for (int col = 0; col < int(cells.size()); ++col) {
        const MergedRange *merge = sheet.mergeAt(row, col);
        // Blanks are only counted until a cell to write follows, so those after the last such cell
        // are left out: blank, blank, "x", blank gives one element repeated twice and then "x". A
        // blank cell in a merge is still written, as it carries the span.
        if (cells[size_t(col)].isBlank() && !merge) {
            ++blanks;
            continue;
        }
        if (blanks > 0)
            writeRepeated(out, "table:table-cell", blanks);
        blanks = 0;
        const int spanned = merge ? merge->lastCol - merge->firstCol + 1 : 1;
        const Cell &cell = cells[size_t(col)];
        writeCell(out, cell, sheet.styles()[cell.style].date, spanned);
        if (spanned > 1)
            writeRepeated(out, "table:covered-table-cell", spanned - 1);
        // For a merge of B to D, spanned is 3 - 1 + 1 = 3: the cell is followed by two covered
        // ones, col moves from 1 to 3 and the loop goes on at 4. Whatever the covered columns hold
        // is passed over.
        col += spanned - 1;
    }
    if (cells.empty())
        out.markup("<table:table-cell/>");
}

void writeColumns(QXmlStreamWriter &xml, const Sheet &sheet, const LayoutStyles &layout)
{
    // A table needs at least one column, even for a sheet that has none.
    const int count = std::max(sheet.columnCount(), 1);
    for (int col = 0; col < count;) {
        const QString style = layout.column(sheet, col);
        int repeated = 1;
        // Neighbours are compared by style name, so columns of the default width, whose name is
        // empty, join as well. With A and B 13 wide and C default, this writes "co1" repeated
        // twice and then one column without a style.
        while (col + repeated < count && layout.column(sheet, col + repeated) == style)
            ++repeated;
        xml.writeEmptyElement(QStringLiteral("table:table-column"));
        if (!style.isEmpty())
            xml.writeAttribute(QStringLiteral("table:style-name"), style);
        if (repeated > 1)
            xml.writeAttribute(QStringLiteral("table:number-columns-repeated"), QString::number(repeated));
        col += repeated;
    }
}

} // namespace

void writeOdsManifest(QXmlStreamWriter &xml)
{
    startRoot(xml, QStringLiteral("manifest:manifest"), {QStringLiteral("manifest")});
    // The paths have to match the entry names that writeOds gives the parts, so a part added there
    // needs a line here. "/" stands for the whole package, and its type is the same as in the
    // "mimetype" entry.
    const std::pair<const char *, const char *> entries[] = {
        {"/", "application/vnd.oasis.opendocument.spreadsheet"},
        {"content.xml", "text/xml"},
        {"styles.xml", "text/xml"},
        {"meta.xml", "text/xml"},
    };
    for (const auto &[path, type] : entries) {
        xml.writeEmptyElement(QStringLiteral("manifest:file-entry"));
        xml.writeAttribute(QStringLiteral("manifest:full-path"), QLatin1String(path));
        xml.writeAttribute(QStringLiteral("manifest:media-type"), QLatin1String(type));
    }
    xml.writeEndElement();
}

void writeOdsMeta(QXmlStreamWriter &xml)
{
    startRoot(xml, QStringLiteral("office:document-meta"), {QStringLiteral("office"), QStringLiteral("meta")});
    xml.writeStartElement(QStringLiteral("office:meta"));
    xml.writeTextElement(QStringLiteral("meta:generator"), QStringLiteral("Orven"));
    xml.writeEndElement();
    xml.writeEndElement();
}

void writeOdsStyles(QXmlStreamWriter &xml)
{
    startRoot(xml, QStringLiteral("office:document-styles"),
              {QStringLiteral("office"), QStringLiteral("style"), QStringLiteral("fo"), QStringLiteral("svg")});
    writeFontFaces(xml);
    xml.writeStartElement(QStringLiteral("office:styles"));

    // A default style has no name: it supplies what the named styles of its family leave unset.
    xml.writeStartElement(QStringLiteral("style:default-style"));
    xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-cell"));
    xml.writeEmptyElement(QStringLiteral("style:text-properties"));
    xml.writeAttribute(QStringLiteral("style:font-name"), kDefaultFontName);
    xml.writeAttribute(QStringLiteral("fo:font-size"), points(kDefaultFontSize));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("style:default-style"));
    xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-row"));
    writeRowHeight(xml, kDefaultRowHeight);
    xml.writeEndElement();

    // Sets nothing itself but has to exist, since writeCellStyle names it as the parent of the
    // cell styles.
    startStyle(xml, QStringLiteral("Default"), QStringLiteral("table-cell"));
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndElement();
}

void writeOdsContent(QXmlStreamWriter &xml, const Sheet &sheet)
{
    startRoot(xml, QStringLiteral("office:document-content"),
              {QStringLiteral("office"), QStringLiteral("style"), QStringLiteral("text"), QStringLiteral("table"),
               QStringLiteral("fo"), QStringLiteral("svg"), QStringLiteral("number")});
    writeFontFaces(xml);

    // Built once and used for the definitions as well as for the columns and rows, so that the
    // names agree.
    const LayoutStyles layout(sheet);
    xml.writeStartElement(QStringLiteral("office:automatic-styles"));
    layout.write(xml);
    const auto &styles = sheet.styles();
    // The date style is written only when a cell style is marked as a date, and ahead of the cell
    // styles that refer to it.
    if (std::any_of(styles.begin(), styles.end(), [](const CellStyle &style) { return style.date; }))
        writeDateStyle(xml);
    for (size_t style = 1; style < sheet.styles().size(); ++style)
        writeCellStyle(xml, cellStyleName(quint16(style)), sheet.styles()[style]);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("office:body"));
    xml.writeStartElement(QStringLiteral("office:spreadsheet"));
    xml.writeStartElement(QStringLiteral("table:table"));
    xml.writeAttribute(QStringLiteral("table:name"), sheet.name());
    writeColumns(xml, sheet, layout);
    // The rows go past the writer, straight into its device; the empty text
    // closes the tag it has open first.
    xml.writeCharacters(QString());
    {
        // Needs a writer that has a device; one made over a QString has none. The braces end the
        // life of out before the writer resumes, so that the rows lie between the columns and the
        // closing tags.
        XmlBytes out(*xml.device());
        for (int row = 0; row < sheet.rowCount(); ++row) {
            out.markup("<table:table-row").attribute("table:style-name", layout.row(sheet, row)).markup(">");
            writeRowCells(out, sheet, row);
            out.markup("</table:table-row>");
        }
    }
    // These close the table, the spreadsheet, the body and the root, in that order.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
}

} // namespace Spreadsheet
