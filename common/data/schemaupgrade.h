#pragma once

// The database's version and the steps that raise it: an ordered list in
// schemaupgrade.cpp, step N bringing version N to N+1 by adding the columns
// and indexes it names, each of the kind the schema's description gives. A
// step never removes or renames a column, so that a program of an older
// version still reads the database. SQLite keeps the version in the file's
// user_version, the server in the one-row table orvenSchemaVersion; a
// database from before versions were counted holds neither and is version 1.

#include <QString>
#include <QStringList>

class DbConnection;

namespace SchemaUpgrade {

// The version of a database that holds the program's tables; 0 when it
// holds none.
int versionOf(DbConnection &db);

// Runs the steps from the version given to the description's, inside the
// caller's transaction, writes the version and checks the result against the
// description. Throws AppError (the caller's transaction then rolls back).
void upgrade(DbConnection &db, int from);

// Where the database's tables and indexes differ from the description, one
// line each; empty when they match.
QStringList differences(DbConnection &db);

} // namespace SchemaUpgrade
