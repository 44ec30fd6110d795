#pragma once

// Reading staff lists and similar tables: the first worksheet of a workbook,
// or the lines of a CSV file, as the texts a user sees, one list of cell
// texts per row. Every reader throws AppError naming the file and the reason
// when the file cannot be read as the format it is asked for.

#include <QList>
#include <QString>
#include <QStringList>

namespace Spreadsheet {

using TextRows = QList<QStringList>;

// Where a worksheet's rows end: before the first row whose column A is
// empty (a list keyed by its first column), or before the first row with
// no text in any of the columns read (a list whose first column may be empty).
enum class RowsEnd { EmptyColumnA, EmptyRow };

// The first worksheet from its first row on, each row with exactly `columns`
// texts (columns A, B, ...): texts as written, numbers in their shortest
// decimal form with a decimal comma, dates as dd.mm.yyyy and times as
// hh:mm:ss by the cell's number format. Reading ends as `end` says, so with
// the default an empty A1 gives no rows.
TextRows readXlsRows(const QString &path, int columns, RowsEnd end = RowsEnd::EmptyColumnA);  // Excel 97-2003
TextRows readXlsxRows(const QString &path, int columns, RowsEnd end = RowsEnd::EmptyColumnA); // Office Open XML

// The lines of a Windows-1251 text file, each split into the fields that a
// ";" ends: the text after the last ";" of a line is not a field. A final
// line break adds no line.
TextRows readCsvFields(const QString &path);

// The same lines split at every ";": the text after the last one is the
// last field, as a spreadsheet program writes a table with a heading.
TextRows readCsvTable(const QString &path);

} // namespace Spreadsheet
