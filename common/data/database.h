#pragma once

// The connection to the program's database, whichever it is: the SQLite file
// by default, or a shared PostgreSQL database named by a libpq connection
// string. The stores and the dataset talk to DbConnection and DbStatement
// only; what the SQL must do differently on the server lives in the driver
// behind them (numbered parameters ?1 become $1, a new key is read back with
// RETURNING, a column's declared kind comes from the server's catalogue).
// On the server a DbConnection borrows one of the thread's kept sessions
// (pgsession.h) and gives it back when destroyed, so that a connection per
// store call costs no new login.

#include "apperror.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

class DbConnectionBackend;
class DbStatementBackend;

enum class DbDriver { Sqlite, PostgreSql };

// The storage class of a value in the current row.
enum class DbValueType { Null, Integer, Real, Text, Blob };

struct DbTableColumn {
    QString name;
    QString declaredType; // as the SQLite schema names it: INTEGER, REAL, TEXT, DATE
    bool key = false;
};

// Raised when a row to be saved was changed by someone else after it was read.
class DbRowChangedError : public AppError {
public:
    DbRowChangedError();
};

class DbConnection {
public:
    enum class Access { ReadWrite, ReadOnly };

    // A file path opens the SQLite file (never creating it); a connection
    // string (see isServerAddress) connects to the PostgreSQL server.
    explicit DbConnection(const QString &address, Access access = Access::ReadWrite);
    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    // True for a libpq connection string ("host=... dbname=..." or a
    // postgresql:// address), false for a file path.
    static bool isServerAddress(const QString &address);
    // Every later connection of this process to the database is read-only
    // (or again as asked): one of a version the program cannot write.
    static void keepReadOnly(const QString &address, bool readOnly = true);
    static bool keptReadOnly(const QString &address);

    DbDriver driver() const;
    // Runs one statement without parameters or results.
    void exec(const QString &sql);
    // The columns of a table in their order; empty when there is no such table.
    std::vector<DbTableColumn> tableColumns(const QString &table);
    // The comparison "a equals b, NULL equal to NULL" between two expressions.
    QString nullSafeEquals(const QString &left, const QString &right) const;
    // The SELECT made to lock the rows it reads until the transaction ends,
    // so that what a write was checked against stays as read: FOR UPDATE on
    // the server; SQLite's write transaction already holds the whole file.
    QString lockingSelect(const QString &select) const;

    DbConnectionBackend &backend() { return *m_backend; }

private:
    std::unique_ptr<DbConnectionBackend> m_backend;
};

class DbStatement {
public:
    // With a key column named, the statement is an INSERT whose new key
    // insertedKey() gives after run().
    DbStatement(DbConnection &connection, const QString &sql, const QString &returnedKey = {});
    ~DbStatement();
    DbStatement(const DbStatement &) = delete;
    DbStatement &operator=(const DbStatement &) = delete;

    // The values of ?1, ?2, ... in order; an invalid QVariant binds NULL.
    void bindAll(const QVariantList &values);
    // The rows are read as they come from the server instead of held there
    // whole (the SQLite file is read so already), for a long result read
    // once: until its last row is read or the statement is reset, no other
    // statement runs on the connection.
    void streamRows();
    // Advances to the next row: true while there is one, false at the end.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Lets the statement run again with new values.
    void reset();
    // Rows changed by the last run of an UPDATE or DELETE.
    qint64 rowsAffected() const;
    qint64 insertedKey() const;

    int columnCount() const;
    QString columnName(int column) const;
    // The declared type of a column read straight from a table (in the
    // SQLite schema's words), empty for an expression.
    QString declaredType(int column) const;
    QVariant value(int column) const;
    DbValueType valueType(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    // The bytes of a text, valid until the next step.
    QByteArrayView utf8(int column) const;

private:
    std::unique_ptr<DbStatementBackend> m_backend;
};

// Rolls back unless committed.
class DbTransaction {
public:
    explicit DbTransaction(DbConnection &connection);
    ~DbTransaction();
    DbTransaction(const DbTransaction &) = delete;
    DbTransaction &operator=(const DbTransaction &) = delete;

    void commit();
    // Waits until no other transaction holds the lock of this name, then
    // holds it until this one ends: work done under one name runs one after
    // another, each seeing what the one before wrote. SQLite's write
    // transaction is alone already.
    void lockNamed(const QString &name);

private:
    DbConnection &m_connection;
    bool m_done = false;
};
