#pragma once

// Sheets the spreadsheet tests write in every format, and what each format
// keeps of a long text.

#include "spreadsheet/sheet.h"
#include "spreadsheet/writers.h"

#include <QRgb>
#include <QString>

inline constexpr QRgb kOrange = qRgb(255, 76, 0);

// A sheet with one of each: looks, a number, a merge, a styled empty cell,
// widths, a row height and texts the formats are easy to get wrong on.
Spreadsheet::Sheet sampleSheet();

// "до" in A1, the text in B2, "после" in A3.
Spreadsheet::Sheet longTextSheet(const QString &text);

bool isExcel(Spreadsheet::FileFormat format);

// The text as the format keeps it: Excel's formats cut it to the cell
// limit, never inside a surrogate pair; the others keep it whole.
QString keptText(Spreadsheet::FileFormat format, const QString &text);
