#pragma once

// The test server's schema for the move tests, and every table's rows read
// from any database, to compare two.

#include "data/database.h"
#include "data/databasecopy.h"
#include "pgtestschema.h"

#include <QMap>
#include <QStringList>

inline const char *const kNoTestServer = PgTestSchema::skipText();

// A schema of its own on the test server for each test that needs one.
class ServerSchema : public PgTestSchema {
public:
    ServerSchema() : PgTestSchema(QStringLiteral("orven_move")) { }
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
