#pragma once

// The program's tables and indexes on a shared PostgreSQL database: the
// same tables and columns as the SQLite template, built from
// resources/schema-pg.sql, which the build puts into the library.

#include <QString>

class PgConnection;

// The statements that create the tables and indexes, one after another.
QString pgSchemaSql();

// Creates the tables and indexes on an empty database (in its current
// schema), all or nothing.
void createSchema(PgConnection &connection);
