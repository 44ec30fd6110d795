#include "pgschema.h"

#include "pgconnection.h"
#include "pgschemasql.h"

void createSchema(PgConnection &connection)
{
    PgTransactionGuard transaction(connection);
    connection.exec(QString::fromUtf8(kPgSchemaSql));
    transaction.commit();
}
