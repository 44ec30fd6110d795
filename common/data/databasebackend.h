/*
 * Two abstract classes split the database work between a connection and its statements, so that
 * the SQLite and PostgreSQL drivers stand behind the same calls. An open function gives a
 * connection backend, whose prepare() makes the statement backends; values are then bound, rows
 * stepped through and columns read by number. Both kinds are handed over as unique_ptr, so the
 * receiver owns them.
 */
#pragma once

// What each database driver provides under DbConnection and DbStatement.

#include "database.h"

class DbStatementBackend {
public:
    // Virtual because the owner destroys the driver's object through a pointer to this base.
    virtual ~DbStatementBackend() = default;
    virtual void bindAll(const QVariantList &values) = 0;
    virtual void streamRows() = 0;
    virtual bool step() = 0;
    virtual void run() = 0;
    virtual void reset() = 0;
    virtual qint64 rowsAffected() const = 0;
    virtual qint64 insertedKey() const = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual QString declaredType(int column) const = 0;
    virtual QVariant value(int column) const = 0;
    virtual DbValueType valueType(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    virtual double real(int column) const = 0;
    virtual QByteArrayView utf8(int column) const = 0;
};

class DbConnectionBackend {
public:
    virtual ~DbConnectionBackend() = default;
    virtual DbDriver driver() const = 0;
    // The returned key is asked for here and not after run(), because on the server it is part of
    // the SQL itself (RETURNING).
    virtual std::unique_ptr<DbStatementBackend> prepare(const QString &sql, const QString &returnedKey) = 0;
    virtual void exec(const QString &sql) = 0;
    virtual std::vector<DbTableColumn> tableColumns(const QString &table) = 0;
    virtual QString nullSafeEquals(const QString &left, const QString &right) const = 0;
    virtual QString lockingSelect(const QString &select) const = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void lockNamed(const QString &name) = 0;
    // Never throws: a failed rollback leaves the open transaction to be
    // rolled back when the connection closes.
    virtual void rollbackQuietly() noexcept = 0;
};

std::unique_ptr<DbConnectionBackend> openSqliteBackend(const QString &path, DbConnection::Access access);
std::unique_ptr<DbConnectionBackend> openPgBackend(const QString &connectionString, DbConnection::Access access);
