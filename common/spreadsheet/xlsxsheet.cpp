/*
 * Writes the worksheet part by two routes into one device: the root element goes through the
 * QXmlStreamWriter, everything inside it as bytes through XmlBytes. RowWriter turns the rows into
 * markup, while two helper functions write the column widths and the merges around them. Since
 * both routes end in the same device, each has to have handed over its bytes before the other goes
 * on. The elements inside the root follow the order the format's schema fixes, so a new one has to
 * go in at its proper place.
 */
#include "xlsxsheet.h"

#include "excellimit.h"
#include "sheet.h"
#include "xlsxparts.h"
#include "xmlbytes.h"

#include <vector>

namespace Spreadsheet {

namespace {

// A column's width as Excel stores it: the characters of 7 pixels and the
// 5 pixels of padding, in whole pixels, given in 1/256 of a character.
double storedWidth(double characters)
{
    // Ten characters make int(70.5) + 5 = 75 pixels; 75 / 7 * 256 is cut to 2742, and 2742 / 256
    // gives 10.7109375. Below one character the padding shrinks with the width: 0.5 makes 6
    // pixels. Both branches meet at one character, with 12 pixels.
    constexpr double kDigitPixels = 7;
    constexpr double kPaddingPixels = 5;
    const int pixels = characters < 1 ? int(characters * (kDigitPixels + kPaddingPixels) + 0.5)
                                      : int(characters * kDigitPixels + 0.5) + int(kPaddingPixels);
    return int(pixels / kDigitPixels * 256) / 256.0;
}

// A text Excel would trim without xml:space="preserve".
bool hasOuterSpace(const QString &text)
{
    const auto isSpace = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    return !text.isEmpty() && (isSpace(text.front()) || isSpace(text.back()));
}

// Keeps references to the output and the sheet, so both have to outlive it. The column letters are
// made once, as bytes, rather than again for each cell; cells and merges have to stay within the
// sheet's columnCount(), since their columns index that list.
class RowWriter {
public:
    RowWriter(XmlBytes &out, const Sheet &sheet)
        : m_out(out), m_sheet(sheet)
    {
        m_columns.reserve(size_t(sheet.columnCount()));
        for (int col = 0; col < sheet.columnCount(); ++col)
            m_columns.push_back(columnLetters(col).toLatin1());
    }

    // The used range: "A1" alone for an empty sheet.
    QByteArray dimension() const
    {
        // Also keeps back() from being called on an empty list. Three columns and ten rows give
        // "A1:C10".
        if (m_sheet.rowCount() == 0 || m_sheet.columnCount() == 0)
            return QByteArrayLiteral("A1");
        return "A1:" + m_columns.back() + QByteArray::number(m_sheet.rowCount());
    }

    // Takes a row counted from 0 and writes it counted from 1. The cells are walked from left to
    // right, and a merge is written whole when its first column is met.
    void write(int row)
    {
        const std::vector<Cell> &cells = m_sheet.row(row);
        const auto height = m_sheet.rowHeights().find(row);
        const bool ownHeight = height != m_sheet.rowHeights().end();
        // A row may be left out because each written one carries its number in r. One with a
        // height of its own is written even without cells, or the height would be lost.
        if (!ownHeight && !hasCellToWrite(row, cells))
            return;
        m_row = row + 1;
        m_out.markup("<row").attribute("r", m_row);
        if (ownHeight)
            m_out.markup(" ht=\"").real(height->second).markup("\" customHeight=\"1\"");
        m_out.markup(">");
        for (int col = 0; col < int(cells.size()); ++col) {
            const Cell &cell = cells[size_t(col)];
            // Asked before isBlank(), so a merge whose first cell is blank still gets its cells
            // and their style.
            if (const MergedRange *merge = m_sheet.mergeAt(row, col)) {
                writeCell(col, cell);
                // The covered cells take the first one's look: a frame goes round the whole merge.
                for (int covered = col + 1; covered <= merge->lastCol; ++covered)
                    startCell(covered, cell.style).markup("/>");
                // Steps over the cells just written: for a merge of B to D, columns 1 to 3 are
                // done and the loop goes on at 4. Otherwise they would be written twice.
                col = merge->lastCol;
            } else if (!cell.isBlank()) {
                writeCell(col, cell);
            }
        }
        m_out.markup("</row>");
    }

private:
    bool hasCellToWrite(int row, const std::vector<Cell> &cells) const
    {
        for (int col = 0; col < int(cells.size()); ++col) {
            if (!cells[size_t(col)].isBlank() || m_sheet.mergeAt(row, col))
                return true;
        }
        return false;
    }

    // Leaves the tag open, so the caller has to add "/>" or further attributes and content. The
    // style is the cell's index into the sheet's styles, which is also its position among the
    // formats writeXlsxStyles writes; 0 is what a reader assumes without s.
    XmlBytes &startCell(int col, quint16 style)
    {
        m_out.markup("<c r=\"").markup(m_columns[size_t(col)]).number(m_row).markup("\"");
        if (style != 0)
            m_out.markup(" s=\"").number(style).markup("\"");
        return m_out;
    }

    void writeCell(int col, const Cell &cell)
    {
        startCell(col, cell.style);
        if (cell.isNumber) {
            m_out.markup("><v>").real(cell.number).markup("</v></c>");
        } else if (cell.text.isEmpty()) {
            // A cell with no text that is written all the same, for its style or as the start of a
            // merge.
            m_out.markup("/>");
        } else {
            // The outer spaces are looked for in the text as excelCellText returns it, since that
            // is what gets written.
            const QString text = excelCellText(cell.text);
            m_out.markup(hasOuterSpace(text) ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                                             : " t=\"inlineStr\"><is><t>");
            m_out.ooxmlText(text).markup("</t></is></c>");
        }
    }

    XmlBytes &m_out;
    const Sheet &m_sheet;
    std::vector<QByteArray> m_columns; // "A", "B", ...
    int m_row = 0; // the row being written, counted from 1
};

void writeColumns(XmlBytes &out, const Sheet &sheet)
{
    // The format does not allow an empty cols element, so it is left out; the same goes for
    // mergeCells below.
    if (sheet.columnWidths().empty())
        return;
    out.markup("<cols>");
    for (const auto &[col, width] : sheet.columnWidths()) {
        out.markup("<col").attribute("min", col + 1).attribute("max", col + 1);
        out.markup(" width=\"").real(storedWidth(width)).markup("\" customWidth=\"1\"/>");
    }
    out.markup("</cols>");
}

void writeMerges(XmlBytes &out, const Sheet &sheet)
{
    if (sheet.merges().empty())
        return;
    out.markup("<mergeCells").attribute("count", qint64(sheet.merges().size())).markup(">");
    for (const MergedRange &merge : sheet.merges()) {
        // A merge lies within one row, so both ends share its number: row 4, columns 0 to 2 give
        // "A5:C5".
        const QString row = QString::number(merge.row + 1);
        out.markup("<mergeCell")
            .attribute("ref", columnLetters(merge.firstCol) + row + QLatin1Char(':') + columnLetters(merge.lastCol) + row)
            .markup("/>");
    }
    out.markup("</mergeCells>");
}

} // namespace

void writeXlsxWorksheet(QXmlStreamWriter &xml, const Sheet &sheet)
{
    xml.writeStartElement(QStringLiteral("worksheet"));
    xml.writeAttribute(QStringLiteral("xmlns"), kXlsxMainNamespace);
    // The empty text closes the tag the writer has open.
    xml.writeCharacters(QString());
    {
        // The writer has to work on a device, as device() is null for one that writes into a
        // string. The block ends the life of out, whose destructor flushes the remaining bytes;
        // without it the closing worksheet tag would reach the device before them.
        XmlBytes out(*xml.device());
        RowWriter rows(out, sheet);
        out.markup("<dimension ref=\"").markup(rows.dimension()).markup("\"/>");
        out.markup("<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>");
        out.markup("<sheetFormatPr defaultRowHeight=\"").real(kDefaultRowHeight).markup("\" customHeight=\"1\"/>");
        writeColumns(out, sheet);
        out.markup("<sheetData>");
        for (int row = 0; row < sheet.rowCount(); ++row)
            rows.write(row);
        out.markup("</sheetData>");
        writeMerges(out, sheet);
        out.markup("<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
                   "footer=\"0.3\"/>");
    }
    xml.writeEndElement();
}

} // namespace Spreadsheet
