/*
 * Edits the grid's rows through its cell calls; numbers in a column are plain text, so number has
 * to be run again after a row is removed.
 */
#include "gridrows.h"

#include "ui/stringgrid.h"

#include <algorithm>

namespace Orven02 {

namespace GridRows {

void append(StringGrid *grid, const QStringList &cells)
{
    // The old row count is also the index of the new row.
    const int row = grid->rowCount();
    grid->setRowCount(row + 1);
    for (int col = 0; col < cells.size(); ++col)
        grid->setCell(col, row, cells.at(col));
    // Column 0 holds the hidden key; the current column stays where it was.
    grid->setCurrentCell(std::max(grid->currentCol(), 1), row);
}

void remove(StringGrid *grid, int row)
{
    // Title rows and rows outside the grid are ignored.
    if (row < grid->fixedRows() || row >= grid->rowCount())
        return;
    // The grid is rebuilt whole from the remaining cells, gathered row by row with the titles
    // included.
    QVector<QString> cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int col = 0; col < grid->colCount(); ++col)
            if (r != row)
                cells << grid->cell(col, r);
    grid->setContents(grid->colCount(), grid->rowCount() - 1, cells);
}

void number(StringGrid *grid, int col)
{
    for (int row = grid->fixedRows(); row < grid->rowCount(); ++row)
        grid->setCell(col, row, QString::number(row - grid->fixedRows() + 1));
}

bool contains(const StringGrid *grid, int col, const QString &text)
{
    for (int row = grid->fixedRows(); row < grid->rowCount(); ++row)
        if (grid->cell(col, row) == text)
            return true;
    return false;
}

} // namespace GridRows

} // namespace Orven02
