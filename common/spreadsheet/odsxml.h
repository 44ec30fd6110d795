#pragma once

// The XML parts of an OpenDocument spreadsheet, each written through a
// QXmlStreamWriter as it is made; the sheet's rows go past it as bytes
// into its device (xmlbytes.h).

#include <QXmlStreamWriter>

namespace Spreadsheet {

class Sheet;

void writeOdsManifest(QXmlStreamWriter &xml);
void writeOdsMeta(QXmlStreamWriter &xml);
// The workbook defaults: the default font and row height.
void writeOdsStyles(QXmlStreamWriter &xml);
// The sheet: its column, row and cell styles, then its cells row by row.
void writeOdsContent(QXmlStreamWriter &xml, const Sheet &sheet);

} // namespace Spreadsheet
