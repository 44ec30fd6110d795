/*
 * Gives a test its own schema on a shared PostgreSQL server and drops it afterwards. Creating and
 * dropping go through the plain server address, while tests connect through address(), whose
 * search path leads into the schema. serverAddress() must not be empty when an object is made.
 */
#include "pgtestschema.h"

#include "data/database.h"
#include "data/pgconnection.h"

#include <QCoreApplication>
#include <QTest>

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
    // The process id separates test programs running side by side, the counter the schemas of one
    // process: process 4711 makes orven_testdb_4711_1, then orven_testdb_4711_2.
    m_name = QStringLiteral("%1_%2_%3").arg(prefix).arg(QCoreApplication::applicationPid()).arg(++made);
    // Process ids come round again, so a killed run may have left a schema of this name.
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

void endServerSession(qint64 pid)
{
    PgConnection administrator(PgTestSchema::serverAddress());
    // This only signals the session, which may live on for a moment, hence the polling below.
    administrator.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
    // Closed once it is gone from the list of sessions.
    for (int tries = 0; tries < 500; ++tries) {
        PgStatement alive(administrator,
                          QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1").arg(pid));
        if (alive.step() && alive.integer(0) == 0)
            return;
        QTest::qWait(10);
    }
}
