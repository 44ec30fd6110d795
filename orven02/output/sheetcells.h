#pragma once

// Cells addressed as the documents count them: rows from 1, columns by letter.

#include "spreadsheet/sheet.h"

namespace Orven02 {

namespace SheetCells {

enum Column { A, B, C, D, E, F, G };

inline void put(Spreadsheet::Sheet &sheet, int row, Column col, const QString &text,
                const Spreadsheet::CellStyle &style = {})
{
    sheet.setText(row - 1, col, text, style);
}

inline void look(Spreadsheet::Sheet &sheet, int row, Column col, const Spreadsheet::CellStyle &style)
{
    sheet.setStyle(row - 1, col, style);
}

// The text in the first column of the range, merged over the range.
inline void putMerged(Spreadsheet::Sheet &sheet, int row, Column first, Column last, const QString &text,
                      const Spreadsheet::CellStyle &style)
{
    put(sheet, row, first, text, style);
    sheet.merge(row - 1, first, last);
}

} // namespace SheetCells

} // namespace Orven02
