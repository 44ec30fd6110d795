#pragma once

// Thin RAII wrappers over the SQLite C API: a connection, a prepared
// statement finalized when it goes out of scope, and a transaction guard
// that rolls back unless committed. Every failure throws SqliteError with
// SQLite's own message.

#include "apperror.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// A failure reported by SQLite: a Russian text for the failures that come
// from the file or its surroundings, SQLite's own text as the detail, and
// the result code for the callers that treat some failures apart.
class SqliteError : public AppError {
public:
    SqliteError(int resultCode, const QString &detail);

    // The primary result code (SQLITE_BUSY, SQLITE_NOTADB, ...).
    int primaryCode() const { return m_resultCode & 0xff; }

private:
    int m_resultCode;
};

class SqliteConnection {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Opens an existing database file; never creates one (a missing file is
    // an error). ":memory:" opens a new empty database in memory.
    explicit SqliteConnection(const QString &path, Access access = Access::ReadWrite);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    sqlite3 *handle() const { return m_db; }
    QString lastError() const;
    // Runs one statement without parameters or results.
    void exec(const QString &sql);
    qint64 lastInsertRowId() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    qint64 changes() const;
    // Rolls an open transaction back without throwing.
    void rollbackQuietly() noexcept;
    // The bytes of the main database as they would lie in its file.
    QByteArray serialize() const;

private:
    sqlite3 *m_db = nullptr;
};

class SqliteStatement {
public:
    SqliteStatement(SqliteConnection &connection, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Binds the values to the parameters ?1, ?2, ... in order; an invalid
    // QVariant binds NULL.
    void bindAll(const QVariantList &values);
    // Advances to the next row: true while there is one, false at the end.
    bool step();
    // Runs a statement that returns no rows to its end.
    void run();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    QString declaredType(int column) const;
    QVariant value(int column) const;
    // The value of the current row by its storage class, without a QVariant,
    // for reading long results.
    enum class ValueType { Null, Integer, Real, Text, Blob };
    ValueType valueType(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    // The bytes of a text, valid until the next step.
    QByteArrayView utf8(int column) const;

private:
    [[noreturn]] void fail() const;

    SqliteConnection &m_connection;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
};

class TransactionGuard {
public:
    explicit TransactionGuard(SqliteConnection &connection);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit();

private:
    SqliteConnection &m_connection;
    bool m_done = false;
};
