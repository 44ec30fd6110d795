#pragma once

// xl/worksheets/sheet1.xml: the sheet's columns, its rows with their
// heights and cells, and its merges. Texts are inline strings, kept in
// their cells: no table of shared strings to build before the rows can go.
// The rows go past the QXmlStreamWriter as bytes into its device
// (xmlbytes.h).

#include <QXmlStreamWriter>

namespace Spreadsheet {

class Sheet;

void writeXlsxWorksheet(QXmlStreamWriter &xml, const Sheet &sheet);

} // namespace Spreadsheet
