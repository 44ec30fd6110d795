/*
 * Compares names exactly, case included, so "fileversion" falls through both tests to the "#NA" at
 * the end.
 */
#include "versioninfo.h"

namespace Orven02 {

QString GetVersionValue(const QString &name)
{
    if (name == QLatin1String("ProductVersion"))
        return QStringLiteral(ORVEN_PRODUCT_VERSION);
    if (name == QLatin1String("FileVersion"))
        return QStringLiteral(ORVEN_FILE_VERSION);
    return QStringLiteral("#NA");
}

} // namespace Orven02
