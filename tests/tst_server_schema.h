#pragma once

// A schema of its own on the test server named by ORVEN_PG_TEST, made empty
// and dropped when the test ends, with the connection string that lands in
// it; and every table's rows read from any database, to compare two.

#include "data/database.h"
#include "data/databasecopy.h"

#include <QCoreApplication>
#include <QMap>
#include <QStringList>

#include <memory>

inline const char kNoTestServer[] = "ORVEN_PG_TEST not set: no PostgreSQL server for the tests";

inline QString testServer()
{
    return qEnvironmentVariable("ORVEN_PG_TEST");
}

class ServerSchema {
public:
    ServerSchema() : m_name(QStringLiteral("orven_move_%1_%2").arg(QCoreApplication::applicationPid()).arg(++s_made))
    {
        m_admin = std::make_unique<DbConnection>(testServer());
        m_admin->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1").arg(m_name));
    }
    ~ServerSchema() { m_admin->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_name)); }
    ServerSchema(const ServerSchema &) = delete;
    ServerSchema &operator=(const ServerSchema &) = delete;

    QString address() const { return testServer() + QStringLiteral(" options='-csearch_path=%1'").arg(m_name); }

private:
    static inline int s_made = 0;
    const QString m_name;
    std::unique_ptr<DbConnection> m_admin;
};

// Each program table's rows, by key, every value as text; a table missing
// from the database reads as no rows.
inline QMap<QString, QStringList> tableRows(const QString &address)
{
    DbConnection db(address, DbConnection::Access::ReadOnly);
    QMap<QString, QStringList> tables;
    for (const QString &table : DatabaseCopy::programTables()) {
        if (db.tableColumns(table).empty()) {
            tables.insert(table, {});
            continue;
        }
        DbStatement rows(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
        QStringList read;
        while (rows.step()) {
            QStringList values;
            for (int column = 0; column < rows.columnCount(); ++column)
                values << rows.value(column).toString();
            read << values.join(QLatin1Char('|'));
        }
        tables.insert(table, read);
    }
    return tables;
}

inline qint64 rowTotal(const QMap<QString, QStringList> &tables)
{
    qint64 total = 0;
    for (const QStringList &rows : tables)
        total += rows.size();
    return total;
}
