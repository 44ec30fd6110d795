/*
 * Runs the whole schema script in one transaction, committed only after the script has succeeded.
 */
#include "pgschema.h"

#include "pgconnection.h"
#include "pgschemasql.h"

QString pgSchemaSql()
{
    return QString::fromUtf8(kPgSchemaSql);
}

void createSchema(PgConnection &connection)
{
    PgTransactionGuard transaction(connection);
    connection.exec(pgSchemaSql());
    transaction.commit();
}
