#pragma once

// The control table as a spreadsheet: the persons' columns, then one column
// per instruction with the dates of the last passes, filled by the export's
// own deadline thresholds.

#include "spreadsheet/sheet.h"

#include <QDateTime>

class StringGrid;
class StringGridModel;

namespace Orven02 {

// The sheet "Контроль" from the cells of the control grid (captions in row
// 0, periods in row 1, persons from row 2), the days left counted up to now.
Spreadsheet::Sheet buildControlSheet(const StringGridModel &grid, const QDateTime &now);

// Asks for the file (CSV allowed) and writes the grid's sheet into it.
void ExportControlTable(const StringGrid &sgrdControl);

} // namespace Orven02
