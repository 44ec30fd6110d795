/*
 * Rewrites a database file with SQLite's VACUUM; the check for damage is a separate call, which
 * compactDatabase does not make itself.
 */
#include "maintenance.h"

#include "data/databaseintegrity.h"
#include "data/dataset.h"

#include <QDir>

namespace BaseKeep {

namespace Maintenance {

QString compactRefusal(const QString &databaseFile)
{
    // Only the Damaged state refuses; any other state yields an empty string.
    if (DatabaseIntegrity::stateOf(databaseFile) != DatabaseIntegrity::State::Damaged)
        return {};
    return QStringLiteral("База данных повреждена, сжатие отменено: %1").arg(QDir::toNativeSeparators(databaseFile));
}

void compactDatabase(const QString &databaseFile)
{
    TSqlite3Dataset dataset;
    dataset.setFileName(databaseFile);
    dataset.setTableName(QStringLiteral("tblOrganizations"));
    dataset.execSQL(QStringLiteral("VACUUM"));
}

} // namespace Maintenance

} // namespace BaseKeep
