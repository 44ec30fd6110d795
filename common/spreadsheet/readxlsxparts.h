#pragma once

// The parts of an Office Open XML workbook that the reading of a sheet
// needs: where the first sheet is, the shared strings, and the number
// format of each cell style.

#include "numberformat.h"

#include <QString>
#include <QStringList>
#include <QVector>

class QXmlStreamReader;

namespace Spreadsheet {

class XlsxPackage;

struct XlsxWorkbook {
    QString firstSheet; // the part name of the first sheet
    QStringList sharedStrings;
    QVector<NumberFormat> cellFormats; // by the cell's style index "s"
    bool dates1904 = false;           // day numbers count from 01.01.1904
};

// Throws AppError when the workbook has no sheet or a part is damaged.
XlsxWorkbook readWorkbookParts(const XlsxPackage &package);

// The text of an <si> or <is> element whose start the reader is on: its
// <t> runs joined, the phonetic runs left out. Leaves the reader on its end.
QString readRichText(QXmlStreamReader &xml);

} // namespace Spreadsheet
