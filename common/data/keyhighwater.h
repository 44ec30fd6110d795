#pragma once

// The highest key a table has ever given, which a deleted row's key stays
// counted in, so that a key is never given twice: SQLite keeps it in
// sqlite_sequence for an AUTOINCREMENT key, PostgreSQL in the key's identity
// sequence. Moving a database carries it from one to the other.

#include <QString>

class DbConnection;

namespace KeyHighWater {

// The highest key the table has given (0 when it has given none).
qint64 given(DbConnection &db, const QString &table, const QString &key);

// Lets the table give its next keys above both `mark` and its highest key.
void continueAbove(DbConnection &db, const QString &table, const QString &key, qint64 mark);

} // namespace KeyHighWater
