/*
 * Picks the writer for the format and lets it fill a temporary file, which replaces the target
 * only after the writer has returned. An AppError from any step is rethrown as one sentence with
 * the path.
 */
#include "writers.h"

#include "excellimit.h"
#include "formatwriters.h"

#include "data/apperror.h"
#include "system/replacingfile.h"

#include <QDir>

namespace Spreadsheet {

QStringList writeSheet(const Sheet &sheet, const QString &path, FileFormat format)
{
    try {
        ReplacingFile file(path);
        const QString temporary = file.temporaryPath();
        switch (format) {
        case FileFormat::Xls:
            writeXls(sheet, temporary);
            break;
        case FileFormat::Xlsx:
            writeXlsx(sheet, temporary);
            break;
        case FileFormat::Ods:
            writeOds(sheet, temporary);
            break;
        case FileFormat::Csv:
            writeCsv(sheet, temporary);
            break;
        }
        // Must follow the writer: an exception before this point skips the rename, leaving the
        // previous file in place.
        file.commit();
        const bool excel = format == FileFormat::Xls || format == FileFormat::Xlsx;
        return excel ? cellsBeyondExcelLimit(sheet) : QStringList();
    } catch (const AppError &error) {
        // The inner text is a reason without a full stop; this adds the file name and the stop.
        throw AppError(QStringLiteral("Не удалось сохранить файл «%1»: %2.")
                           .arg(QDir::toNativeSeparators(path), error.text()));
    }
}

} // namespace Spreadsheet
