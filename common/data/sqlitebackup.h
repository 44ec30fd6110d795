#pragma once

// SQLite's online backup from one open database into another. The source is
// read under SQLite's shared lock and the target written in one transaction
// of its own, so a copy is consistent even while other connections use the
// source, and a copy that fails leaves the target as it was.

#include "sqlitehandle.h"

struct sqlite3_backup;

class SqliteBackup {
public:
    // Throws SqliteError when the copy cannot begin (for instance an open
    // transaction on the target's connection).
    SqliteBackup(SqliteConnection &target, SqliteConnection &source);
    // Abandons an unfinished copy; the target's transaction is rolled back.
    ~SqliteBackup();
    SqliteBackup(const SqliteBackup &) = delete;
    SqliteBackup &operator=(const SqliteBackup &) = delete;

    // Copies every page in one step. Throws SqliteError on failure,
    // SQLITE_BUSY or SQLITE_LOCKED when another connection holds a lock the
    // copy needs.
    void run();

private:
    SqliteConnection &m_target;
    sqlite3_backup *m_backup = nullptr;
};
