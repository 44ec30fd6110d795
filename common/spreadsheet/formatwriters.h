#pragma once

// The four format writers behind writeSheet(). Each writes the whole file at
// path (a temporary file that writeSheet() later renames) and throws
// AppError with the reason alone; writeSheet() names the target file.

#include <QString>

namespace Spreadsheet {

class Sheet;

void writeXls(const Sheet &sheet, const QString &path);
void writeXlsx(const Sheet &sheet, const QString &path);
void writeOds(const Sheet &sheet, const QString &path);
void writeCsv(const Sheet &sheet, const QString &path);

} // namespace Spreadsheet
