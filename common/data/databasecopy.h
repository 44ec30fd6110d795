#pragma once

// Moving the program's data between two databases: the SQLite file and a
// shared PostgreSQL database, either way. Every row of every table goes
// with its key, in one transaction on the target, and each table's count is
// checked against the source before the transaction is committed; the keys
// given next continue above the highest the source ever gave, a deleted
// row's too.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct TableRowCount {
    QString table;
    qint64 rows = 0;
};

namespace DatabaseCopy {

// The program's tables, in the order they are copied.
const QStringList &programTables();

// Told before each table with its name and the number of its rows.
using Progress = std::function<void(const QString &table, qint64 rows)>;

// Copies every row of the source into the target, which must hold the
// program's tables and no rows; an empty PostgreSQL database gets the tables
// first, and the target is brought to the program's version before the rows
// go in (a source of an older version leaves the newer columns empty).
// Throws AppError (no row written) when the source is of a newer version,
// the target holds rows, a value does not fit (on the server, a text holding
// NUL), or a count differs. Gives the rows copied per table.
QList<TableRowCount> copyContents(const QString &sourceAddress, const QString &targetAddress,
                                  const Progress &progress = {});

} // namespace DatabaseCopy
