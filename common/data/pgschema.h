#pragma once

// The program's tables and indexes on a shared PostgreSQL database, built
// from the schema's description (schemadescription.h) with the server's own
// pieces from resources/schema-pg.sql, which the build puts into the
// library.

#include <QString>

class PgConnection;
class SchemaDescription;
struct SchemaColumn;

// The server's kind of a described column.
QString pgColumnKind(const SchemaColumn &column);
// The one-row table that holds the database's version.
QString pgVersionTableSql(int version);

// The statements that create a description's tables and indexes, one after
// another, without the version table.
QString pgSchemaSql(const SchemaDescription &schema);
// The newest version's, with the version table.
QString pgSchemaSql();

// Creates the tables and indexes on an empty database (in its current
// schema), all or nothing.
void createSchema(PgConnection &connection);
