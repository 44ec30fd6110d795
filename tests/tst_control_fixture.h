#pragma once

// What the control table and message page tests share: the control
// database, dialogs driven by the test, and the grid's cells read back.

#include "tst_control_database.h"
#include "tst_structure_fixture.h"

#include "ui/stringgrid.h"

// The cells of one grid row, joined by "|".
inline QString gridRow(const StringGrid &grid, int row)
{
    QStringList cells;
    for (int col = 0; col < grid.colCount(); ++col)
        cells << grid.cell(col, row);
    return cells.join('|');
}
