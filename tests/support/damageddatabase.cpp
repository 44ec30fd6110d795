/*
 * Stores a NULL in an unconstrained column, then rewrites the table's stored definition to NOT
 * NULL, so the schema contradicts a row already there.
 */
#include "damageddatabase.h"

#include "data/sqlitehandle.h"

void failIntegrityCheck(const QString &databaseFile)
{
    SqliteConnection database(databaseFile);
    database.exec(QStringLiteral("CREATE TABLE tblDamaged (value)"));
    database.exec(QStringLiteral("INSERT INTO tblDamaged VALUES (NULL)"));
    database.exec(QStringLiteral("PRAGMA writable_schema = ON"));
    database.exec(QStringLiteral(
        "UPDATE sqlite_master SET sql = 'CREATE TABLE tblDamaged (value NOT NULL)' WHERE name = 'tblDamaged'"));
}
