#include "sqlitebackup.h"

#include <sqlite3.h>

SqliteBackup::SqliteBackup(SqliteConnection &target, SqliteConnection &source)
    : m_target(target)
{
    m_backup = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
    if (!m_backup)
        throw SqliteError(sqlite3_extended_errcode(target.handle()), target.lastError());
}

SqliteBackup::~SqliteBackup()
{
    sqlite3_backup_finish(m_backup); // a no-op once run() has finished it
}

void SqliteBackup::run()
{
    int stepped = SQLITE_OK;
    do
        stepped = sqlite3_backup_step(m_backup, -1); // -1: all pages at once
    while (stepped == SQLITE_OK);
    // Finishing releases the locks and, after a failed step, rolls the
    // target back; it also reports a failure of the last step's commit.
    const int finished = sqlite3_backup_finish(m_backup);
    m_backup = nullptr;
    if (stepped != SQLITE_DONE)
        throw SqliteError(stepped, QString::fromUtf8(sqlite3_errstr(stepped)));
    if (finished != SQLITE_OK)
        throw SqliteError(finished, m_target.lastError());
}
