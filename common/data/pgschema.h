#pragma once

// The program's tables and indexes on a shared PostgreSQL database: the
// same tables and columns as the SQLite template, built from
// resources/schema-pg.sql, which the build puts into the library.

class PgConnection;

// Creates the tables and indexes on an empty database (in its current
// schema), all or nothing.
void createSchema(PgConnection &connection);
