#pragma once

// What an independent reader sees in a spreadsheet file: the script
// tst_spreadsheet_reader.py run under Debian's Python (xlrd, openpyxl,
// odfpy, csv), its JSON parsed here; on the host under Wine (hostcommand.h).

#include "spreadsheet/writers.h"

#include <QJsonObject>
#include <QString>

QString formatName(Spreadsheet::FileFormat format);

// The export dialog's option that chooses the format.
QString exportOptionName(Spreadsheet::FileFormat format);

// The reader's view of the file; an empty object, after a warning with the
// reader's complaint, when it could not read it.
QJsonObject readSpreadsheet(Spreadsheet::FileFormat format, const QString &path);

// One cell of that view by its name ("A1"); an empty object for a cell
// the reader did not list.
QJsonObject seenCell(const QJsonObject &sheet, const QString &name);
