#pragma once

// Thin RAII wrappers over libpq for a shared PostgreSQL database, in the
// shape of the SQLite ones: a connection, a statement run with bound values
// whose rows are read one after another, and a transaction guard that rolls
// back unless committed. Every failure throws PgError with the server's or
// libpq's own message below a Russian text.
//
// Statements use PostgreSQL's parameters $1, $2, ...; every value goes as a
// bound parameter, never into the statement's text. A statement is prepared
// on the server the first time its connection runs it, and runs by its name
// afterwards.

#include "apperror.h"
#include "pgpreparednames.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

struct pg_conn;
struct pg_result;

// A failure reported by the server or by libpq, with the five-character
// SQLSTATE when the server gave one (empty for a connection that failed).
class PgError : public AppError {
public:
    PgError(const QString &text, const QString &sqlState = {});

    const QString &sqlState() const { return m_sqlState; }

private:
    QString m_sqlState;
};

class PgConnection {
public:
    // Connects with a libpq connection string ("host=... dbname=... user=..."),
    // the server's settings given ("jit=off") added to the options it names:
    // they go with the login, costing no round trip, and again on a reconnect.
    explicit PgConnection(const QString &connectionString, const QStringList &settings = {});
    ~PgConnection();
    PgConnection(const PgConnection &) = delete;
    PgConnection &operator=(const PgConnection &) = delete;

    pg_conn *handle() const { return m_conn; }
    QString lastError() const;
    // Runs statements without parameters or results (several may be given
    // at once, separated by semicolons).
    void exec(const QString &sql);
    // A connection the server ended (a restart, a dropped network) is told
    // once, by the statement that found it broken; the next statement
    // connects again, so a long-running program need not be restarted.
    void reconnectIfLost();
    // What this session has prepared; a reconnect starts with nothing.
    PgPreparedNames &preparedNames() { return m_preparedNames; }

private:
    pg_conn *m_conn = nullptr;
    PgPreparedNames m_preparedNames;
};

// Frees a result of libpq.
struct PgResultFree {
    void operator()(pg_result *result) const;
};

class PgStatement {
public:
    PgStatement(PgConnection &connection, const QString &sql);
    ~PgStatement();
    PgStatement(const PgStatement &) = delete;
    PgStatement &operator=(const PgStatement &) = delete;

    // The values for $1, $2, ... in order: an invalid or null QVariant is
    // NULL, integers go as bigint, reals as double precision, anything else
    // as text. Takes effect at the next run.
    void bindAll(const QVariantList &values);
    // The rows are taken from the server one by one as they arrive instead
    // of the whole result at once, so a long result never lies in memory
    // whole; until the last row is read or the statement is reset, no other
    // statement may run on the connection.
    void streamRows();
    // Runs the statement on the first call, then advances to the next row
    // of its result: true while there is one, false at the end.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Lets the next step() run the statement again.
    void reset();
    // Runs an INSERT ... RETURNING of the key and gives the key of the last
    // row it inserted.
    qint64 lastInsertedId();

    // Runs the statement now unless it has run since the last reset, so
    // that its columns are known before the first step().
    void runIfNotRun();
    // Rows changed by the last run of an UPDATE or DELETE.
    qint64 rowsAffected() const;

    int columnCount() const;
    QString columnName(int column) const;
    // The type of a column's values, and the table and column it was read
    // from (0 for an expression).
    unsigned typeOid(int column) const;
    unsigned sourceTable(int column) const;
    int sourceColumn(int column) const;
    bool isNull(int column) const;
    // How the value of the current row is read: as a whole number (a
    // boolean is 1 or 0, as SQLite gives the result of a comparison), a real
    // or a text.
    enum class ValueType { Null, Integer, Real, Text };
    ValueType valueType(int column) const;
    qint64 integer(int column) const;
    // The value of the current row in the server's text form, valid until
    // the next run.
    QByteArrayView text(int column) const;
    // The value in the current row: null, qlonglong for the integer kinds
    // and booleans, double for the floating kinds and numeric, or QString.
    QVariant value(int column) const;

private:
    struct Parameters;

    void execute();
    bool send(const Parameters &parameters);
    void prepareAndSend(const Parameters &parameters);
    void takeResult();
    void fetchStreamed();
    void finishResults();

    PgConnection &m_connection;
    QString m_sql;
    QByteArray m_preparedKey;
    QVariantList m_values;
    std::unique_ptr<pg_result, PgResultFree> m_result;
    int m_row = -1;
    bool m_streamed = false;
    bool m_streaming = false; // rows of the last run still to come
};

class PgTransactionGuard {
public:
    explicit PgTransactionGuard(PgConnection &connection);
    ~PgTransactionGuard();
    PgTransactionGuard(const PgTransactionGuard &) = delete;
    PgTransactionGuard &operator=(const PgTransactionGuard &) = delete;

    void commit();

private:
    PgConnection &m_connection;
    bool m_done = false;
};
