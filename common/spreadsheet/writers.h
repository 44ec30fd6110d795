#pragma once

// Writing a sheet as a one-sheet workbook file.

#include <QString>
#include <QStringList>

namespace Spreadsheet {

class Sheet;

enum class FileFormat {
    Xls,  // Excel 97-2003 (BIFF8 in an OLE2 compound file)
    Xlsx, // Office Open XML
    Ods,  // OpenDocument spreadsheet
    Csv,  // the cells as text: UTF-8, ";" between fields, CR LF after each row
};

// Writes the sheet to path in the format. The file is written under a
// temporary name beside the target and takes the target's name only when
// complete, so a failure leaves no partial file and any previous file at
// path intact. Throws AppError naming the file and the reason ("диск
// заполнен" when the disk has no room). Returns the names ("B7") of the
// cells whose text was cut to Excel's cell limit: only .xls and .xlsx cut,
// the other formats keep every text whole.
QStringList writeSheet(const Sheet &sheet, const QString &path, FileFormat format);

} // namespace Spreadsheet
