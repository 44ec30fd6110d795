/*
 * Runs SQLite's VACUUM through a dataset; the statement rebuilds the whole database file,
 * whichever table name is set.
 */
#include "maintenance.h"

#include "data/dataset.h"

namespace BaseKeep {

namespace Maintenance {

void compactDatabase(const QString &databaseFile)
{
    TSqlite3Dataset dataset;
    dataset.setFileName(databaseFile);
    dataset.setTableName(QStringLiteral("tblOrganizations"));
    dataset.execSQL(QStringLiteral("VACUUM"));
}

} // namespace Maintenance

} // namespace BaseKeep
