#pragma once

// Excel holds at most 32,767 characters in a cell; the .xls and .xlsx
// writers cut a longer text to that, the other formats keep it whole.

#include <QString>
#include <QStringList>

namespace Spreadsheet {

class Sheet;

constexpr qsizetype kExcelCellChars = 32767;

// The text as Excel can hold it: whole when short enough, otherwise its
// first kExcelCellChars UTF-16 units, one fewer where the last would split
// a surrogate pair.
QString excelCellText(const QString &text);

// The names ("B7") of the sheet's cells whose text excelCellText() cuts.
QStringList cellsBeyondExcelLimit(const Sheet &sheet);

} // namespace Spreadsheet
