#include "pagination.h"

#include "texttables.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A row taller than this share of the page is left to break where the page ends.
constexpr qreal kLargestKeptRow = 0.5;

qreal pageHeight(const QTextDocument &document)
{
    return document.pageSize().height();
}

// The page a point of the laid-out document lies on, counted from 0.
int pageOf(const QTextDocument &document, qreal y)
{
    return int(std::floor(y / pageHeight(document)));
}

// The cells that begin in the row (a cell spanning several columns counts once).
QList<QTextTableCell> cellsOf(const QTextTable &table, int row)
{
    QList<QTextTableCell> cells;
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (cell.row() == row && cell.column() == column)
            cells << cell;
    }
    return cells;
}

// From the top of the row's first line to the bottom of its last.
struct RowExtent {
    qreal top = 0;
    qreal bottom = 0;
};

std::optional<RowExtent> extentOf(const QTextDocument &document, const QTextTable &table, int row)
{
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    std::optional<RowExtent> extent;
    for (const QTextTableCell &cell : cellsOf(table, row)) {
        const qreal top = layout->blockBoundingRect(cell.firstCursorPosition().block()).top();
        const qreal bottom = layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom();
        if (!extent)
            extent = RowExtent{top, bottom};
        extent->top = std::min(extent->top, top);
        extent->bottom = std::max(extent->bottom, bottom);
    }
    return extent;
}

// Device units of the layout per pixel of a cell's padding: Qt scales the
// paddings from the screen's resolution to the paint device's.
qreal paddingScale(const QTextDocument &document)
{
    const auto firstLineTop = [&document](qreal padding) {
        QTextDocument probe;
        probe.setDocumentMargin(0);
        probe.documentLayout()->setPaintDevice(document.documentLayout()->paintDevice());
        QTextTableFormat format;
        format.setCellPadding(padding);
        const QTextTable *table = QTextCursor(&probe).insertTable(1, 1, format);
        return probe.documentLayout()->blockBoundingRect(table->cellAt(0, 0).firstCursorPosition().block()).top();
    };
    constexpr qreal kProbe = 100;
    return (firstLineTop(kProbe) - firstLineTop(0)) / kProbe;
}

// The row's first line pushed past the page's end by padding the row above
// it: Qt then starts the row on the next page, under the repeated header.
// Gives back what restores the cells' formats.
QList<std::function<void()>> pushToNextPage(QTextDocument &document, QTextTable &table, int row, qreal distance)
{
    const qreal padding = distance / paddingScale(document);
    QList<std::function<void()>> restore;
    for (QTextTableCell cell : cellsOf(table, row - 1)) {
        const QTextTableCellFormat old = cell.format().toTableCellFormat();
        const qreal own
            = old.hasProperty(QTextFormat::TableCellBottomPadding) ? old.bottomPadding() : table.format().cellPadding();
        QTextTableCellFormat format = old;
        format.setBottomPadding(own + padding);
        cell.setFormat(format);
        restore <<
            [&table, row = cell.row(), column = cell.column(), old] { table.cellAt(row, column).setFormat(old); };
    }
    return restore;
}

// Starts the table on the next page; gives back what restores its format.
std::function<void()> breakBefore(QTextTable &table)
{
    const QTextTableFormat old = table.format();
    QTextTableFormat format = old;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    table.setFormat(format);
    return [&table, old] { table.setFormat(old); };
}

bool isBlank(const QTextBlock &block)
{
    return block.text().trimmed().isEmpty();
}

// The bottom of what the document holds besides blank paragraphs at its end.
qreal contentBottom(const QTextDocument &document)
{
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    qreal bottom = 0;
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame())
            bottom = std::max(bottom, layout->frameBoundingRect(frame).bottom() - frame->frameFormat().bottomMargin());
        else if (!isBlank(it.currentBlock()))
            bottom = std::max(bottom, layout->blockBoundingRect(it.currentBlock()).bottom());
    }
    return bottom;
}

} // namespace

WholeRows::WholeRows(QTextDocument &document) : m_document(document)
{
    int rows = 0;
    for (const QTextTable *table : tablesIn(document.rootFrame()))
        rows += table->rows();
    // Each move sends a row to a later page, so there are no more moves than rows.
    for (int move = 0; move < rows && moveFirstCutRow(); ++move) { }
}

WholeRows::~WholeRows()
{
    for (auto restore = m_restore.crbegin(); restore != m_restore.crend(); ++restore)
        (*restore)();
}

// Moves the first row the page's end cuts in two, if any; false when none is.
bool WholeRows::moveFirstCutRow()
{
    for (QTextTable *table : tablesIn(m_document.rootFrame())) {
        const int header = table->format().headerRowCount();
        for (int row = header; row < table->rows(); ++row) {
            const std::optional<RowExtent> extent = extentOf(m_document, *table, row);
            if (!extent || extent->bottom - extent->top > kLargestKeptRow * pageHeight(m_document)
                || pageOf(m_document, extent->top) == pageOf(m_document, extent->bottom))
                continue;
            if (row > header) {
                const qreal pageEnd = (pageOf(m_document, extent->top) + 1) * pageHeight(m_document);
                m_restore << pushToNextPage(m_document, *table, row, pageEnd - extent->top + 1);
                return true;
            }
            // The first row under the header takes the whole table along; a
            // table in a cell would take its cell's page break along again
            // each time Qt lays the cell out, and is left as it is.
            if (table->parentFrame() == m_document.rootFrame()
                && !(table->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) {
                m_restore << breakBefore(*table);
                return true;
            }
        }
    }
    return false;
}

int printedPageCount(const QTextDocument &document)
{
    const qreal bottom = contentBottom(document);
    // What reaches less than a device unit over the page's end is rounding.
    return std::max(1, pageOf(document, bottom - 1) + 1);
}
