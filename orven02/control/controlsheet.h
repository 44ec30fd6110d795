#pragma once

// The control table as a spreadsheet: the persons' columns, then one column
// per instruction with the dates of the last passes, filled by the export's
// own deadline thresholds.

#include "data/textgrid.h"
#include "spreadsheet/sheet.h"

#include <QDateTime>

namespace Orven02 {

// The sheet "Контроль" from the cells of the control grid laid out as the
// control table lays them out (captions in row 0, periods in the service
// row, persons below), the days left counted up to now.
Spreadsheet::Sheet buildControlSheet(const TextGrid &grid, const QDateTime &now);

} // namespace Orven02
