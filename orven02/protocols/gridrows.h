#pragma once

// Rows of a titled string grid (row 0 the titles) added and removed one at
// a time, as the protocol editor's grids are filled by hand. Column 0 holds
// the row's hidden key.

#include <QStringList>

class StringGrid;

namespace Orven02 {

namespace GridRows {

// Appends a row with the cells from column 0 on and makes it current.
void append(StringGrid *grid, const QStringList &cells);
// Removes a body row; the rows below move up.
void remove(StringGrid *grid, int row);
// Body row i gets i in the column: 1, 2, ...
void number(StringGrid *grid, int col);
// True when a body row holds the text in the column.
bool contains(const StringGrid *grid, int col, const QString &text);

} // namespace GridRows

} // namespace Orven02
