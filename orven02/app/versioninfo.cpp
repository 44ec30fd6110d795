/*
 * Matches names exactly, including case, so "fileversion" falls through to the last return.
 */
#include "versioninfo.h"

namespace Orven02 {

QString GetVersionValue(const QString &name)
{
    if (name == QLatin1String("ProductVersion"))
        return QStringLiteral("2.0.5");
    if (name == QLatin1String("FileVersion"))
        return QStringLiteral("2.0.5.287");
    return QStringLiteral("#NA");
}

} // namespace Orven02
