/*
 * The chooser runs first and leaves its answer in ExportFileName; an empty name ends the export
 * before the grid's text is turned into a sheet.
 */
#include "controlexport.h"

#include "controlsheet.h"

#include "output/mdlexcelimport.h"
#include "system/clock.h"
#include "ui/stringgrid.h"

namespace Orven02 {

void ExportControlTable(const StringGrid &sgrdControl)
{
    ChooseExportFile(QStringLiteral("Параметры экспорта таблицы контроля"), true, QStringLiteral("Контроль"));
    if (ExportFileName.isEmpty())
        return;
    WriteExportFile(buildControlSheet(sgrdControl.gridModel()->textGrid(), Clock::now()));
}

} // namespace Orven02
