#pragma once

// Ctrl+C in a table copies its selected rows as text: a line each, the
// cells apart by tabs, as a spreadsheet or a text editor takes them in.
// The view by itself would copy the current cell only.

class QString;
class QTableView;

namespace RowCopy {

void install(QTableView *view);

// The selected rows from the top, the shown columns from the left.
QString selectedRowsText(const QTableView &view);

} // namespace RowCopy
