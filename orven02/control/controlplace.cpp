/*
 * Finds the same cell again after the grid was refilled. currentControlPlace saves ids, column and
 * viewport corner; restoreControlPlace looks the ids up and moves only if both row and column are
 * found.
 */
#include "controlplace.h"

#include "controltable.h"

#include "ui/stringgrid.h"

namespace Orven02 {

namespace {

using namespace ControlLayout;

int personRow(const StringGrid &grid, const QString &personId)
{
    for (int row = FirstPersonRow; row < grid.rowCount(); ++row)
        if (grid.cell(PersonIdCol, row) == personId)
            return row;
    return -1;
}

int placeCol(const StringGrid &grid, const ControlPlace &place)
{
    // A person's own column has no instruction id and is kept by its number.
    if (place.instructionId.isEmpty())
        return place.personCol;
    // Date columns are two apart, each with its hidden id column on the left.
    for (int col = FirstDateCol; col < grid.colCount(); col += 2)
        if (grid.cell(col - 1, ServiceRow) == place.instructionId)
            return col;
    return -1;
}

} // namespace

std::optional<ControlPlace> currentControlPlace(const StringGrid &grid)
{
    const int col = grid.currentCol();
    const int row = grid.currentRow();
    // Refuses the hidden columns between the dates.
    if (row < FirstPersonRow || (col >= FixedCols && !isDateCol(col)))
        return std::nullopt;
    ControlPlace place{grid.cell(PersonIdCol, row), {}, col, grid.cellRect(col, row).topLeft()};
    if (isDateCol(col))
        place.instructionId = grid.cell(col - 1, ServiceRow);
    return place;
}

void restoreControlPlace(StringGrid &grid, const ControlPlace &place)
{
    const int row = personRow(grid, place.personId);
    const int col = placeCol(grid, place);
    if (row >= 0 && col >= 0)
        grid.setCurrentCellAt(col, row, place.topLeft);
}

} // namespace Orven02
