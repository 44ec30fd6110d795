/*
 * Exports a protocol from the editor's header texts and the current text of its two grids, once a
 * target file is chosen.
 */
#include "protocolexport.h"

#include "mdlexcelimport.h"
#include "protocolsheet.h"

#include "kit/appsettings.h"
#include "ui/stringgrid.h"

namespace Orven02 {

void ExportProtocol(const TProtocol &protocol, const StringGrid &sgdPersons, const StringGrid &sgdCommission,
                    int totalMinutes)
{
    ChooseExportFile(QStringLiteral("Параметры экспорта протокола"), false, QStringLiteral("Протокол № ") + protocol.Num);
    // Empty after a cancel or an unusable target; the grids are then not read at all.
    if (ExportFileName.isEmpty())
        return;
    WriteExportFile(buildProtocolSheet(protocol, sgdPersons.gridModel()->textGrid(),
                                       sgdCommission.gridModel()->textGrid(), AppSetings.Organization, totalMinutes));
}

} // namespace Orven02
