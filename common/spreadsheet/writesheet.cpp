#include "writers.h"

#include "formatwriters.h"
#include "replacingfile.h"

#include "data/apperror.h"

#include <QDir>

namespace Spreadsheet {

void writeSheet(const Sheet &sheet, const QString &path, FileFormat format)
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
        file.commit();
    } catch (const AppError &error) {
        throw AppError(QStringLiteral("Не удалось сохранить файл «%1»: %2.")
                           .arg(QDir::toNativeSeparators(path), error.text()));
    }
}

} // namespace Spreadsheet
