#pragma once

// The program's tables, columns, kinds, keys and indexes as
// resources/schema.sql describes them once (the build puts the file into the
// library). The SQLite template is made from that file, the server's schema
// and the upgrade steps from this description, and every database is
// checked against it.

#include <QList>
#include <QString>
#include <QStringList>

struct SchemaColumn {
    QString name;
    QString kind; // INTEGER, TEXT, REAL or DATE
    bool key = false;
};

struct SchemaTable {
    QString name;
    QList<SchemaColumn> columns;
};

struct SchemaIndex {
    QString name;
    QString table;
    QStringList columns;
};

// CREATE INDEX in the words both databases take.
QString createIndexStatement(const SchemaIndex &index);

class SchemaDescription {
public:
    // Reads a description in SQLite's words (CREATE TABLE and CREATE INDEX
    // statements, and PRAGMA user_version for its version). Throws AppError
    // when the text does not run.
    explicit SchemaDescription(const QString &sqliteStatements);

    // The newest version's, from resources/schema.sql.
    static const SchemaDescription &current();

    int version() const { return m_version; }
    // In the order the description gives them, which is the order the rows
    // are copied in.
    const QList<SchemaTable> &tables() const { return m_tables; }
    const QList<SchemaIndex> &indexes() const { return m_indexes; }
    QStringList tableNames() const;
    // Throws AppError when the description has no such table, column or index.
    const SchemaColumn &column(const QString &table, const QString &column) const;
    const SchemaIndex &index(const QString &name) const;

private:
    int m_version = 0;
    QList<SchemaTable> m_tables;
    QList<SchemaIndex> m_indexes;
};
