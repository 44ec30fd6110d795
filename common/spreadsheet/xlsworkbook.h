#pragma once

// The workbook globals of an Excel 97-2003 file that reading a sheet needs:
// the shared strings, the number format of each cell format (XF), the date
// system and where the first worksheet starts in the stream.

#include "numberformat.h"

#include <QByteArrayView>
#include <QStringList>
#include <QVector>

namespace Spreadsheet {

// A workbook this reader does not take, though it is not damaged.
struct XlsRefused {
    QString reason;
};

struct XlsWorkbook {
    QStringList sharedStrings;
    QVector<NumberFormat> cellFormats; // by XF index
    bool dates1904 = false;
    qsizetype firstSheet = 0; // the stream offset of the first worksheet
};

// Why a workbook of Excel 5.0/95 or older is not read.
QString olderExcelFormat();

// Throws BiffDamage for a damaged stream and XlsRefused for an encrypted
// workbook, one of an older Excel or one without a worksheet.
XlsWorkbook readXlsWorkbook(QByteArrayView stream);

namespace XlsType {
constexpr quint16 Bof = 0x0809;
constexpr quint16 Eof = 0x000A;
constexpr quint16 BiffVersion8 = 0x0600;
} // namespace XlsType

} // namespace Spreadsheet
