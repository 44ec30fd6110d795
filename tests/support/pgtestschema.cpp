/*
 * Creates a uniquely named schema on construction and drops it on destruction, each over a
 * short-lived connection of its own.
 */
#include "pgtestschema.h"

#include "data/database.h"

#include <QCoreApplication>

QString PgTestSchema::serverAddress()
{
    return qEnvironmentVariable("ORVEN_PG_TEST");
}

PgTestSchema::PgTestSchema(const QString &prefix)
{
    static int made = 0;
    // The second schema made by process 4711 with prefix x is x_4711_2.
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
