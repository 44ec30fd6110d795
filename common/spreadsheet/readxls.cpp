// Excel 97-2003 workbooks through FreeXL, which reads the BIFF records
// inside the OLE2 file and tells dates from numbers by the cell's format.

#include "readcells.h"
#include "readsheet.h"

#include <QFile>

#include <freexl.h>

#include <memory>

namespace Spreadsheet {

namespace {

QString reasonOf(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("файл недоступен для чтения");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("недостаточно памяти");
    default:
        return QStringLiteral("книга Excel 97-2003 (.xls) повреждена (код FreeXL %1)").arg(code);
    }
}

// Every OLE2 compound file, and so every Excel 97-2003 workbook, starts so.
bool isCompoundFile(const QString &path)
{
    static const QByteArray signature = QByteArray::fromHex("d0cf11e0a1b11ae1");
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(signature.size()) == signature;
}

// freexl_close() is needed even after a failed open.
struct XlsHandle {
    const void *handle = nullptr;
    ~XlsHandle() { freexl_close(handle); }
};

QString cellText(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return numberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        // "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS": the date part is what the import wants.
        return dateText(QDate::fromString(QString::fromLatin1(cell.value.text_value).left(10), Qt::ISODate));
    case FREEXL_CELL_TIME:
        return timeText(QTime::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate));
    default:
        return {};
    }
}

} // namespace

TextRows readXlsRows(const QString &path, int columns)
{
    requireExistingFile(path);
    if (!isCompoundFile(path))
        throw unreadableFile(path, QStringLiteral("это не книга Excel 97-2003 (.xls)"));
    XlsHandle xls;
    int rc = freexl_open(QFile::encodeName(path).constData(), &xls.handle);
    if (rc != FREEXL_OK)
        throw unreadableFile(path, reasonOf(rc));

    unsigned int protection = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK
        && protection == FREEXL_BIFF_OBFUSCATED)
        throw unreadableFile(path, QStringLiteral("книга защищена паролем"));

    // Counts of rows and columns, whatever freexl.h says about zero bases.
    unsigned int rowCount = 0;
    unsigned short colCount = 0;
    rc = freexl_select_active_worksheet(xls.handle, 0);
    if (rc == FREEXL_OK)
        rc = freexl_worksheet_dimensions(xls.handle, &rowCount, &colCount);
    if (rc != FREEXL_OK)
        throw unreadableFile(path, reasonOf(rc));

    TextRows rows;
    for (unsigned int row = 0; row < rowCount; ++row) {
        QStringList texts;
        for (unsigned short col = 0; col < columns; ++col) {
            FreeXL_CellValue cell{};
            cell.type = FREEXL_CELL_NULL;
            if (col < colCount && (rc = freexl_get_cell_value(xls.handle, row, col, &cell)) != FREEXL_OK)
                throw unreadableFile(path, reasonOf(rc));
            texts << cellText(cell);
        }
        if (texts.first().isEmpty())
            break;
        rows << texts;
    }
    return rows;
}

} // namespace Spreadsheet
