#pragma once

// xl/styles.xml of a workbook made from a sheet's distinct styles: a font,
// fill and border table each holding what the styles use, and one cell
// format (xf) per style in the sheet's order, so that a cell's s="" is its
// style's index. The first of each is the workbook's default look.

#include <QXmlStreamWriter>

namespace Spreadsheet {

class Sheet;

void writeXlsxStyles(QXmlStreamWriter &xml, const Sheet &sheet);

} // namespace Spreadsheet
