/*
 * Runs SQLite's integrity check and turns its rows, or the error met on the way, into one of three
 * states.
 */
#include "databaseintegrity.h"

#include "sqlitehandle.h"

#include <sqlite3.h>

namespace DatabaseIntegrity {

namespace {

State stateOf(const SqliteError &error)
{
    // The primary code is compared so that the extended variants of an error, such as those of
    // SQLITE_BUSY, fall under the same case.
    switch (error.primaryCode()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return State::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return State::Damaged;
    default:
        throw error;
    }
}

} // namespace

State stateOf(SqliteConnection &database)
{
    try {
        SqliteStatement check(database, QStringLiteral("PRAGMA integrity_check"));
        // A sound database answers with a single row, "ok"; otherwise each row describes a
        // problem. No row, another text or a second row therefore counts as damaged.
        const bool passed = check.step() && check.value(0).toString() == QLatin1String("ok") && !check.step();
        return passed ? State::Intact : State::Damaged;
    } catch (const SqliteError &error) {
        return stateOf(error);
    }
}

State stateOf(const QString &databaseFile)
{
    try {
        SqliteConnection database(databaseFile, SqliteConnection::Access::ReadOnly);
        return stateOf(database);
    } catch (const SqliteError &error) {
        return stateOf(error);
    }
}

} // namespace DatabaseIntegrity
