#pragma once

// The dataset through which every read and write of both programs goes:
// a statement's result held in memory, navigation over its rows, fields read
// and assigned by name with the date and number conventions, and pending
// changes written back to one table in one transaction.
//
// The file name is the database's address: the SQLite file's path, or the
// connection string of a shared PostgreSQL database. A dataset keeps the
// SQLite file open from its first opening until it is destroyed or its
// address changes; a server's connection it borrows for each read or write
// from the thread's kept sessions (pgsession.h).
//
// A changed row is written only while it still holds the values it was read
// with: a row someone else changed or deleted in between is refused with
// DbRowChangedError, never overwritten.

#include "datasetrows.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <memory>
#include <vector>

class DbConnection;

// One statement with its bound values, for batches run in one transaction.
struct SqlCommand {
    QString sql;
    QVariantList params;
};

// How locate() compares: letter case ignored, and/or the value as a prefix.
struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

class TSqlite3Dataset {
public:
    // Read and assign one field of the current row.
    class Field {
    public:
        QString asString() const;
        qint64 asInteger() const;
        double asFloat() const;
        bool isNull() const;
        QVariant value() const;

        void setAsString(const QString &text);
        void setAsInteger(qint64 value);
        void setAsFloat(double value);
        void clear();

    private:
        friend class TSqlite3Dataset;
        Field(TSqlite3Dataset *dataset, int column) : m_dataset(dataset), m_column(column) {}
        TSqlite3Dataset *m_dataset;
        int m_column;
    };

    TSqlite3Dataset();
    ~TSqlite3Dataset();
    TSqlite3Dataset(const TSqlite3Dataset &) = delete;
    TSqlite3Dataset &operator=(const TSqlite3Dataset &) = delete;

    void setFileName(const QString &path);
    QString fileName() const { return m_fileName; }

    // The statement that open() runs, with the values of its ?-parameters.
    void setSQL(const QString &sql, const QVariantList &params = {});
    QString sql() const { return m_sql; }
    // The table pending changes are written to; with an empty statement,
    // open() reads the whole table.
    void setTableName(const QString &table);
    QString tableName() const { return m_tableName; }
    // Expression columns (a subquery's date) have no declared type: the
    // caller says which of them hold a day number.
    void markDateField(const QString &name);

    void open();
    void close();
    bool active() const { return m_active; }

    void first();
    void next();
    void prior();
    void last();
    bool eof() const;
    bool bof() const;
    int recordCount() const;
    int recNo() const { return m_current; }
    void setRecNo(int row);

    int fieldCount() const { return m_rows.fieldCount(); }
    QString fieldName(int column) const { return m_rows.fieldNames().at(column); }
    bool hasField(const QString &name) const;
    // The column of a field (letter case ignored); throws when there is none.
    int fieldIndex(const QString &name) const;
    Field fieldByName(const QString &name);
    // Text of any row and column without moving the current row (for models).
    QString textAt(int row, int column) const;
    QVariant valueAt(int row, int column) const;
    // The rows as they are now, kept unchanged by whatever the dataset does
    // next; empty when the dataset is closed.
    DatasetRows snapshot() const { return m_rows; }

    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    bool hasPendingChanges() const;
    // Writes deletions, then changes, then insertions in one transaction,
    // then the given statements (rows of other tables that go with them,
    // such as a deleted protocol's rows: its own row goes first, so that on
    // a server a save of it meanwhile has ended before its rows are
    // deleted). A refused statement rolls the whole batch back and throws;
    // the pending changes are cleared either way.
    void applyUpdates(const QList<SqlCommand> &then = {});

    void execSQL(const QString &sql, const QVariantList &params = {});
    // Runs the statements in order in one transaction: all or nothing.
    void execInTransaction(const QList<SqlCommand> &commands);

    bool locate(const QString &field, const QString &value, LocateOptions options = {});

private:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class RowStatus : quint8 { Unchanged, Modified, Inserted };
    struct TableColumn {
        QString name;
        FieldKind kind;
        bool key;
    };

    DbConnection &connection();
    void releaseServerConnection();
    FieldKind kindOf(int column) const { return m_rows.kind(column); }
    void setCurrentValue(int column, const QVariant &value);
    QVariant storedValueFromText(const QString &text, FieldKind kind) const;
    void requireActive() const;
    void requireEditing() const;
    void requireCurrentRow() const;
    void postIfEditing();
    void removeCurrentRow();
    std::vector<TableColumn> tableColumns();
    void writePending(const std::vector<TableColumn> &columns, const QList<SqlCommand> &then);

    QString m_fileName;
    QString m_sql;
    QVariantList m_params;
    QString m_tableName;
    QSet<QString> m_markedDateFields;
    std::unique_ptr<DbConnection> m_connection;

    bool m_active = false;
    State m_state = State::Inactive;
    QHash<QString, int> m_fieldIndex;
    DatasetRows m_rows;
    QVector<RowStatus> m_status; // one per row of m_rows
    QVector<QVector<QVariant>> m_readValues; // per row of m_rows: as read, kept from its first edit
    std::vector<QVector<QVariant>> m_deletedRows;
    QVector<QVariant> m_editBackup;
    int m_current = 0;
    int m_lastRowCount = 0;
};
