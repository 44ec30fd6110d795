/*
 * Exports an instruction's programme: the target file is chosen first, and the sheet is built and
 * written only if a name came back.
 */
#include "themesexport.h"

#include "mdlexcelimport.h"
#include "themessheet.h"

#include "kit/appsettings.h"

namespace Orven02 {

void ExportThemes(const QString &title, const QList<ProgrammeTopic> &topics)
{
    ChooseExportFile(QStringLiteral("Параметры экспорта темы инструктажа"), false, QStringLiteral("Программа ") + title);
    if (ExportFileName.isEmpty())
        return;
    WriteExportFile(buildThemesSheet(title, topics, AppSetings.Organization));
}

} // namespace Orven02
