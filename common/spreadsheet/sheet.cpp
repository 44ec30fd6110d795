/*
 * Stores cells in rows that grow on demand, each row only as long as its last written column. The
 * setters go through cellToWrite() for the cell and, for its look, styleIndex(), which keeps each
 * distinct style once and hands out its index. Reads outside the stored area do not grow the
 * sheet.
 */
#include "sheet.h"

#include "data/apperror.h"
#include "data/conventions.h"

#include <algorithm>
#include <limits>

namespace Spreadsheet {

namespace {

qint64 cellKey(int row, int col)
{
    // Row in the high half, column in the low: (2, 3) gives 2 * 2^32 + 3 = 8589934595. The quint32
    // cast keeps a negative column from overwriting the row bits.
    return (qint64(row) << 32) | quint32(col);
}

} // namespace

Sheet::Sheet(QString name)
    : m_name(std::move(name))
{
    // Takes index 0 for the default style, which a new Cell and Cell::isBlank() rely on.
    styleIndex(CellStyle());
}

void Sheet::setText(int row, int col, const QString &text, const CellStyle &style)
{
    Cell &target = cellToWrite(row, col);
    target.text = text;
    target.isNumber = false;
    target.style = styleIndex(style);
}

void Sheet::setNumber(int row, int col, double value, const CellStyle &style)
{
    Cell &target = cellToWrite(row, col);
    target.text.clear();
    target.number = value;
    target.isNumber = true;
    target.style = styleIndex(style);
}

void Sheet::setDate(int row, int col, QDate date, CellStyle style)
{
    // The style is a by-value copy, so the caller's stays unchanged; the date flag makes it a
    // separate entry in the style table.
    style.date = true;
    setNumber(row, col, double(Conventions::dayNumberFromDate(date)), style);
}

void Sheet::setStyle(int row, int col, const CellStyle &style)
{
    cellToWrite(row, col).style = styleIndex(style);
}

void Sheet::merge(int row, int firstCol, int lastCol)
{
    Q_ASSERT(row >= 0 && firstCol >= 0 && lastCol > firstCol);
    // Extends the row to the merge's last column, so that rowCount() and columnCount() cover the
    // whole range.
    cellToWrite(row, lastCol);
    // The size before push_back is the index the new range is about to get.
    m_mergeByFirstCell.insert(cellKey(row, firstCol), m_merges.size());
    m_merges.push_back({row, firstCol, lastCol});
}

void Sheet::setColumnWidth(int col, double characters)
{
    Q_ASSERT(col >= 0);
    m_columnWidths[col] = characters;
}

void Sheet::setRowHeight(int row, double points)
{
    Q_ASSERT(row >= 0);
    // A height alone makes the row count: height for row 4 of an empty sheet gives rowCount() 5,
    // with no cells.
    if (size_t(row) >= m_rows.size())
        m_rows.resize(size_t(row) + 1);
    m_rowHeights[row] = points;
}

const Cell &Sheet::cell(int row, int col) const
{
    static const Cell blank;
    if (row < 0 || row >= rowCount())
        return blank;
    const std::vector<Cell> &cells = m_rows[size_t(row)];
    return col >= 0 && size_t(col) < cells.size() ? cells[size_t(col)] : blank;
}

const MergedRange *Sheet::mergeAt(int row, int col) const
{
    const auto found = m_mergeByFirstCell.constFind(cellKey(row, col));
    return found == m_mergeByFirstCell.constEnd() ? nullptr : &m_merges[*found];
}

double Sheet::rowHeight(int row) const
{
    const auto found = m_rowHeights.find(row);
    return found == m_rowHeights.end() ? kDefaultRowHeight : found->second;
}

Cell &Sheet::cellToWrite(int row, int col)
{
    Q_ASSERT(row >= 0 && col >= 0);
    if (size_t(row) >= m_rows.size())
        m_rows.resize(size_t(row) + 1);
    std::vector<Cell> &cells = m_rows[size_t(row)];
    if (size_t(col) >= cells.size())
        cells.resize(size_t(col) + 1);
    // Writing (2, 3) to an empty sheet leaves rows 0 and 1 empty, gives row 2 four cells and sets
    // the column count to 4. The returned reference holds only until the rows grow again.
    m_columnCount = std::max(m_columnCount, col + 1);
    return cells[size_t(col)];
}

quint16 Sheet::styleIndex(const CellStyle &style)
{
    const auto found = m_styleIndex.constFind(style);
    if (found != m_styleIndex.constEnd())
        return *found;
    // Indexes 0 to 65535 fit quint16, so the 65537th distinct style is refused.
    if (m_styles.size() > std::numeric_limits<quint16>::max())
        throw AppError(QStringLiteral("Слишком много различных оформлений ячеек на листе «%1».").arg(m_name));
    const auto index = quint16(m_styles.size());
    m_styles.push_back(style);
    m_styleIndex.insert(style, index);
    return index;
}

} // namespace Spreadsheet
