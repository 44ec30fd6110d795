/*
 * Sorts an open SQLite database into usable, damaged, busy or foreign, settling its integrity
 * state first and reading its table list only when that state is intact.
 */
#include "databasecheck.h"

#include "data/databasecopy.h"
#include "data/databaseintegrity.h"
#include "data/sqlitehandle.h"

namespace BaseKeep {

namespace DatabaseCheck {

namespace {

bool holdsProgramTables(SqliteConnection &database)
{
    SqliteStatement tables(database, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    QStringList names;
    while (tables.step())
        names << tables.value(0).toString();
    for (const QString &table : programTables()) {
        // One missing table makes the answer false, while extra tables do not matter. Letter case
        // is ignored because SQLite itself treats table names that way.
        if (!names.contains(table, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

} // namespace

const QStringList &programTables()
{
    return DatabaseCopy::programTables();
}

Verdict verdict(SqliteConnection &database)
{
    switch (DatabaseIntegrity::stateOf(database)) {
    case DatabaseIntegrity::State::Damaged:
        return Verdict::Damaged;
    case DatabaseIntegrity::State::Busy:
        return Verdict::Busy;
    case DatabaseIntegrity::State::Intact:
        break;
    }
    return holdsProgramTables(database) ? Verdict::Usable : Verdict::Foreign;
}

} // namespace DatabaseCheck

} // namespace BaseKeep
