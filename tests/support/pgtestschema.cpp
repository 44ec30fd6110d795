#include "pgtestschema.h"

#include "data/database.h"

#include <QCoreApplication>

QString PgTestSchema::serverAddress()
{
    const QString address = qEnvironmentVariable("ORVEN_PG_TEST");
#ifdef Q_OS_WIN
    if (address.contains(QStringLiteral("host=/")))
        return {};
#endif
    return address;
}

const char *PgTestSchema::skipText()
{
#ifdef Q_OS_WIN
    return "no PostgreSQL test server for Windows: the test cluster (scripts/pg-test-cluster.sh) listens on a Unix "
           "socket only, which libpq on Windows cannot reach";
#else
    return "PostgreSQL test cluster not set (ORVEN_PG_TEST): the PostgreSQL case is skipped";
#endif
}

PgTestSchema::PgTestSchema(const QString &prefix)
{
    static int made = 0;
    m_name = QStringLiteral("%1_%2_%3").arg(prefix).arg(QCoreApplication::applicationPid()).arg(++made);
    DbConnection(serverAddress())
        .exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1").arg(m_name));
}

PgTestSchema::~PgTestSchema()
{
    DbConnection(serverAddress()).exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_name));
}

QString PgTestSchema::address() const
{
    return serverAddress() + QStringLiteral(" options='-csearch_path=%1'").arg(m_name);
}
