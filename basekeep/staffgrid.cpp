/*
 * Carries persons into the import grid and back, with person i (from 0) in grid row i + 1 below
 * the titles. Both directions must keep the same column order.
 */
#include "staffgrid.h"

#include "staffcheck.h"

#include "ui/stringgridmodel.h"

namespace BaseKeep {

namespace StaffGrid {

void fill(StringGridModel &grid, const StaffRows &persons)
{
    // Cells lie row after row in one flat list: two persons make 3 rows of 10, 30 cells, and the
    // first person starts at index 10.
    QVector<QString> cells;
    cells.reserve((persons.size() + 1) * StaffCheck::kColumns);
    cells << StaffCheck::captions();
    for (const StaffRow &row : persons)
        cells << row.tblNum << row.lastName << row.firstName << row.middleName << row.profession << row.division
              << row.hireDay << row.snils << row.citizenship << row.foreignSnils;
    grid.setContents(StaffCheck::kColumns, int(persons.size()) + 1, std::move(cells));
}

StaffRows persons(const StringGridModel &grid)
{
    StaffRows rows;
    rows.reserve(grid.gridRowCount());
    // Starts below the title row. The values fill StaffRow by position, so its field order
    // matters.
    for (int r = 1; r < grid.gridRowCount(); ++r) {
        rows << StaffRow{grid.cell(0, r), grid.cell(1, r), grid.cell(2, r), grid.cell(3, r),
                         grid.cell(4, r), grid.cell(5, r), grid.cell(6, r), grid.cell(7, r),
                         grid.cell(8, r), grid.cell(9, r)};
    }
    return rows;
}

} // namespace StaffGrid

} // namespace BaseKeep
