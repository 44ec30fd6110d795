#include "maintenance.h"

#include "data/dataset.h"
#include "data/sqlitebackup.h"

#include <QSaveFile>

namespace BaseKeep {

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
    try {
        // Copied into memory first: the file is then written whole or not at all.
        SqliteConnection database(databaseFile);
        SqliteConnection copy(QStringLiteral(":memory:"));
        SqliteBackup(copy, database).run();
        const QByteArray bytes = copy.serialize();
        QSaveFile file(backupFile);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    } catch (const AppError &) {
        return false;
    }
}

} // namespace Maintenance

} // namespace BaseKeep
