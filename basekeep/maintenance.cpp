#include "maintenance.h"

#include "data/dataset.h"
#include "databasecopy.h"

namespace Maintenance {

void compactDatabase(const QString &databaseFile)
{
    TSqlite3Dataset dataset;
    dataset.setFileName(databaseFile);
    dataset.setTableName(QStringLiteral("tblOrganizations"));
    dataset.execSQL(QStringLiteral("VACUUM"));
}

bool backupDatabase(const QString &databaseFile, const QString &backupFile)
{
    return DatabaseCopy::copyFile(databaseFile, backupFile, DatabaseCopy::ModificationTime::Now);
}

bool restoreDatabase(const QString &backupFile, const QString &databaseFile)
{
    return DatabaseCopy::copyFile(backupFile, databaseFile, DatabaseCopy::ModificationTime::Source);
}

} // namespace Maintenance
