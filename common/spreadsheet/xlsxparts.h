#pragma once

// The small parts of a one-sheet Office Open XML workbook around its
// styles and its sheet: what the package holds, how the parts are linked,
// the workbook naming its sheet, and the document's properties.

#include <QXmlStreamWriter>

namespace Spreadsheet {

class Sheet;

// The namespace of the workbook, its styles and its sheet.
inline const QString kXlsxMainNamespace = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");

void writeXlsxContentTypes(QXmlStreamWriter &xml);        // [Content_Types].xml
void writeXlsxPackageRelationships(QXmlStreamWriter &xml); // _rels/.rels
void writeXlsxWorkbookRelationships(QXmlStreamWriter &xml); // xl/_rels/workbook.xml.rels
void writeXlsxWorkbook(QXmlStreamWriter &xml, const Sheet &sheet);
void writeXlsxAppProperties(QXmlStreamWriter &xml, const Sheet &sheet); // docProps/app.xml
void writeXlsxCoreProperties(QXmlStreamWriter &xml);                     // docProps/core.xml, made now

} // namespace Spreadsheet
