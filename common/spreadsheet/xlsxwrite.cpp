// Office Open XML: a ZIP written by libgsf as .ods is, the XML parts
// streamed into their entries, the sheet's deflated at zlib's fastest level.

#include "excellimit.h"
#include "formatwriters.h"
#include "gsfoutput.h"
#include "sheet.h"
#include "xlsxparts.h"
#include "xlsxsheet.h"
#include "xlsxstyles.h"

#include "data/apperror.h"

#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output.h>

#include <functional>

namespace Spreadsheet {

namespace {

// Excel opens no workbook whose sheet breaks its rules: refused before
// anything is written.
void checkFitsExcel(const Sheet &sheet)
{
    if (!isExcelSheetName(sheet.name()))
        throw AppError(QStringLiteral("недопустимое имя листа «%1»").arg(sheet.name()));
    if (sheet.rowCount() > kExcelRows || sheet.columnCount() > kExcelColumns)
        throw AppError(QStringLiteral("лист не помещается в формат Excel (не более %1 строк и %2 столбцов)")
                           .arg(kExcelRows)
                           .arg(kExcelColumns));
}

// A folder of the package, closed once fill has written its entries.
void inFolder(GsfOutfile *container, const char *name, const std::function<void(GsfOutfile *)> &fill)
{
    GsfOutputPtr folder = newChild(container, name, true);
    fill(GSF_OUTFILE(folder.get()));
    closeOutput(folder.get());
}

} // namespace

void writeXlsx(const Sheet &sheet, const QString &path)
{
    checkFitsExcel(sheet);
    GsfOutputPtr file = openFileOutput(path);
    GsfOutfilePtr zip = newZipOutput(file.get());
    writeXmlEntry(newChild(zip.get(), "[Content_Types].xml"), writeXlsxContentTypes);
    inFolder(zip.get(), "_rels", [](GsfOutfile *rels) {
        writeXmlEntry(newChild(rels, ".rels"), writeXlsxPackageRelationships);
    });
    inFolder(zip.get(), "docProps", [&sheet](GsfOutfile *docProps) {
        writeXmlEntry(newChild(docProps, "app.xml"), [&sheet](QXmlStreamWriter &xml) { writeXlsxAppProperties(xml, sheet); });
        writeXmlEntry(newChild(docProps, "core.xml"), writeXlsxCoreProperties);
    });
    inFolder(zip.get(), "xl", [&sheet](GsfOutfile *xl) {
        writeXmlEntry(newChild(xl, "workbook.xml"), [&sheet](QXmlStreamWriter &xml) { writeXlsxWorkbook(xml, sheet); });
        inFolder(xl, "_rels", [](GsfOutfile *rels) {
            writeXmlEntry(newChild(rels, "workbook.xml.rels"), writeXlsxWorkbookRelationships);
        });
        writeXmlEntry(newChild(xl, "styles.xml"), [&sheet](QXmlStreamWriter &xml) { writeXlsxStyles(xml, sheet); });
        inFolder(xl, "worksheets", [&sheet](GsfOutfile *worksheets) {
            writeXmlEntry(newFastZipEntry(worksheets, "sheet1.xml"),
                          [&sheet](QXmlStreamWriter &xml) { writeXlsxWorksheet(xml, sheet); });
        });
    });
    closeOutput(GSF_OUTPUT(zip.get()));
    closeOutput(file.get());
}

} // namespace Spreadsheet
