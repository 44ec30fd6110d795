/*
 * Judges a database in two steps, both through the caller's connection: SQLite's own integrity
 * check comes first, and only a database that passes it is searched for the program's tables. The
 * order matters, since a table list read from a broken file would prove nothing.
 */
#include "databasecheck.h"

#include "data/sqlitehandle.h"

#include <sqlite3.h>

namespace BaseKeep {

namespace DatabaseCheck {

namespace {

bool passesIntegrityCheck(SqliteConnection &database)
{
    SqliteStatement check(database, QStringLiteral("PRAGMA integrity_check"));
    // An intact database answers with exactly one row, "ok". The last step makes sure that no row
    // follows it, and no row at all counts as a failure too.
    return check.step() && check.value(0).toString() == QLatin1String("ok") && !check.step();
}

bool holdsProgramTables(SqliteConnection &database)
{
    SqliteStatement tables(database, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    QStringList names;
    while (tables.step())
        names << tables.value(0).toString();
    for (const QString &table : programTables()) {
        // SQLite ignores letter case in table names, so "tblpersons" passes for "tblPersons".
        // Extra tables do not matter.
        if (!names.contains(table, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

} // namespace

const QStringList &programTables()
{
    static const QStringList tables = {
        QStringLiteral("tblOrganizations"), QStringLiteral("tblDivisions"),  QStringLiteral("tblPersons"),
        QStringLiteral("tblProfessions"),   QStringLiteral("tblLicences"),   QStringLiteral("tblInstructions"),
        QStringLiteral("tblThemes"),        QStringLiteral("tblInstrProff"), QStringLiteral("tblProtocols"),
        QStringLiteral("tblItemsProtocols"), QStringLiteral("tblTasks"),
    };
    return tables;
}

Verdict verdict(SqliteConnection &database)
{
    try {
        if (!passesIntegrityCheck(database))
            return Verdict::Damaged;
    } catch (const SqliteError &error) {
        // These two codes say that the content itself is bad. Others, such as a lock held by
        // another program, say nothing about it and go on to the caller.
        if (error.primaryCode() == SQLITE_NOTADB || error.primaryCode() == SQLITE_CORRUPT)
            return Verdict::Damaged;
        throw;
    }
    return holdsProgramTables(database) ? Verdict::Usable : Verdict::Foreign;
}

} // namespace DatabaseCheck

} // namespace BaseKeep
