/*
 * Runs the schema's statements in an in-memory SQLite database and reads the tables, columns and
 * indexes back from SQLite's own catalogue, so no SQL is parsed here. The constructor fills the
 * lists once; the lookups then scan them by exact, case-sensitive name. They return references
 * into those lists, which stay valid only as long as the description does.
 */
#include "schemadescription.h"

#include "apperror.h"
#include "schemasql.h"
#include "sqlitehandle.h"

#include <sqlite3.h>

namespace {

QList<QVariantList> rows(SqliteConnection &db, const QString &sql, const QVariantList &values = {})
{
    SqliteStatement statement(db, sql);
    statement.bindAll(values);
    QList<QVariantList> read;
    while (statement.step()) {
        QVariantList row;
        for (int column = 0; column < statement.columnCount(); ++column)
            row << statement.value(column);
        read << row;
    }
    return read;
}

} // namespace

QString createIndexStatement(const SchemaIndex &index)
{
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
        .arg(index.name, index.table, index.columns.join(QLatin1String(", ")));
}

SchemaDescription::SchemaDescription(const QString &sqliteStatements)
{
    SqliteConnection db(QStringLiteral(":memory:"));
    char *error = nullptr;
    // The message is allocated by SQLite: it is copied into a QString and freed before the throw,
    // which would otherwise leak it.
    if (sqlite3_exec(db.handle(), sqliteStatements.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString why = QString::fromUtf8(error);
        sqlite3_free(error);
        throw AppError(QStringLiteral("Описание таблиц программы не читается: %1").arg(why));
    }
    m_version = int(rows(db, QStringLiteral("PRAGMA user_version")).first().first().toLongLong());
    // The name pattern keeps out tables SQLite makes for itself, such as sqlite_sequence.
    for (const QVariantList &table :
         rows(db,
              QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'tbl%' "
                             "ORDER BY rowid"))) {
        SchemaTable described{table.first().toString(), {}};
        // pk is the column's place in the primary key, counted from 1, and 0 for a column outside
        // it.
        for (const QVariantList &column : rows(
                 db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?1) ORDER BY cid"), {described.name}))
            described.columns.append({column.at(0).toString(), column.at(1).toString(), column.at(2).toInt() == 1});
        m_tables.append(described);
    }
    // Indexes that SQLite makes itself for a PRIMARY KEY or UNIQUE constraint have no SQL text;
    // they are left out, as no CREATE INDEX could repeat them.
    for (const QVariantList &index :
         rows(db,
              QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                             "ORDER BY rowid"))) {
        SchemaIndex described{index.at(0).toString(), index.at(1).toString(), {}};
        for (const QVariantList &column :
             rows(db, QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"), {described.name}))
            described.columns << column.first().toString();
        m_indexes.append(described);
    }
}

const SchemaDescription &SchemaDescription::current()
{
    // Built at the first call and shared by all threads. If the constructor throws, the next call
    // tries again.
    static const SchemaDescription description(QString::fromUtf8(kSchemaSql));
    return description;
}

QStringList SchemaDescription::tableNames() const
{
    QStringList names;
    for (const SchemaTable &table : m_tables)
        names << table.name;
    return names;
}

const SchemaColumn &SchemaDescription::column(const QString &table, const QString &column) const
{
    for (const SchemaTable &described : m_tables) {
        if (described.name != table)
            continue;
        for (const SchemaColumn &candidate : described.columns)
            if (candidate.name == column)
                return candidate;
    }
    throw AppError(QStringLiteral("В описании таблиц программы нет столбца %1 таблицы %2.").arg(column, table));
}

const SchemaIndex &SchemaDescription::index(const QString &name) const
{
    for (const SchemaIndex &described : m_indexes)
        if (described.name == name)
            return described;
    throw AppError(QStringLiteral("В описании таблиц программы нет индекса %1.").arg(name));
}
