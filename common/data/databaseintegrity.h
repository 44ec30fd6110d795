#pragma once

// Whether a database file passes SQLite's integrity check: the daily copy,
// the service program and orvenctl all ask the same question.

#include <QString>

class SqliteConnection;

namespace DatabaseIntegrity {

enum class State {
    Intact,  // the file passes SQLite's integrity check
    Damaged, // not an SQLite database, or one that fails the check
    Busy,    // another program holds a write lock, so the file cannot be read now
};

// Throws SqliteError for any other failure to read.
State stateOf(SqliteConnection &database);

// Opens the file read-only; throws SqliteError when it cannot be opened.
State stateOf(const QString &databaseFile);

} // namespace DatabaseIntegrity
