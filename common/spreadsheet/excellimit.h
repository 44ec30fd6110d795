#pragma once

// Excel holds at most 32,767 characters in a cell; the .xls and .xlsx
// writers cut a longer text to that, the other formats keep it whole.
// Beyond the size of its sheets and the rules of their names it opens no
// workbook at all.

#include <QString>
#include <QStringList>

namespace Spreadsheet {

class Sheet;

constexpr qsizetype kExcelCellChars = 32767;
// Excel 2007 and later (.xlsx).
constexpr int kExcelRows = 1048576;
constexpr int kExcelColumns = 16384;

// The text as Excel can hold it: whole when short enough, otherwise its
// first kExcelCellChars UTF-16 units, one fewer where the last would split
// a surrogate pair.
QString excelCellText(const QString &text);

// A name Excel gives a sheet: 1 to 31 characters, none of : \\ / ? * [ ],
// not starting or ending with an apostrophe.
bool isExcelSheetName(const QString &name);

// "A", "Z", "AA": the letters of a column counted from 0.
QString columnLetters(int col);

// The names ("B7") of the sheet's cells whose text excelCellText() cuts.
QStringList cellsBeyondExcelLimit(const Sheet &sheet);

} // namespace Spreadsheet
