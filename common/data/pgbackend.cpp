// The shared PostgreSQL database under DbConnection.

#include "databasebackend.h"
#include "pgsession.h"
#include "pgsqltext.h"

namespace {

// A lock by name: an advisory lock the server lets go of when the
// transaction ends. Its first key ("Orvn" in ASCII) keeps the program's
// locks apart from any other program's on the same database.
const QString kNamedLock = QStringLiteral("SELECT pg_advisory_xact_lock(1332901486, hashtext($1))");

// Puts PgStatement behind the statement interface shared by the database drivers. The statement
// runs lazily: the first step(), or the first question about its columns, sends it, and later
// calls read the result it holds. It refers to the session of the connection that prepared it, so
// it must be destroyed before that connection.
class PgStatementBackend : public DbStatementBackend {
public:
    // The key is asked for by text added at the very end, so sql must not end in a semicolon: with
    // the key id, "INSERT ..." becomes "INSERT ... RETURNING id".
    PgStatementBackend(PgSession &session, const QString &sql, const QString &returnedKey)
        : m_session(session),
          m_statement(session.connection(),
                      pgStatementText(returnedKey.isEmpty() ? sql : sql + QStringLiteral(" RETURNING ") + returnedKey)),
          m_returnsKey(!returnedKey.isEmpty())
    {
        m_session.forgetIfSchemaChanged();
    }

    void bindAll(const QVariantList &values) override
    {
        // step() runs the statement only when no result is held; without the reset it would go on
        // through the rows of the previous values.
        m_statement.reset();
        m_statement.bindAll(values);
    }
    void streamRows() override { m_statement.streamRows(); }
    bool step() override { return m_statement.step(); }
    void run() override
    {
        m_statement.run();
        // The run has left its result in place, so this step() moves to the first returned row
        // instead of inserting again.
        if (m_returnsKey && m_statement.step())
            m_insertedKey = m_statement.value(0).toLongLong();
    }
    void reset() override { m_statement.reset(); }
    qint64 rowsAffected() const override { return m_statement.rowsAffected(); }
    qint64 insertedKey() const override { return m_insertedKey; }
    // The columns are known once the statement has run.
    int columnCount() const override { return ran().columnCount(); }
    QString columnName(int column) const override { return ran().columnName(column); }
    QString declaredType(int column) const override
    {
        const PgStatement &statement = ran();
        return m_session.declaredType(statement.sourceTable(column), statement.sourceColumn(column));
    }
    // Before the first step() no row is current, and the value reads as null.
    QVariant value(int column) const override { return m_statement.value(column); }
    DbValueType valueType(int column) const override
    {
        switch (m_statement.valueType(column)) {
        case PgStatement::ValueType::Integer:
            return DbValueType::Integer;
        case PgStatement::ValueType::Real:
            return DbValueType::Real;
        case PgStatement::ValueType::Text:
            return DbValueType::Text;
        case PgStatement::ValueType::Null:
            break;
        }
        return DbValueType::Null;
    }
    qint64 integer(int column) const override { return m_statement.integer(column); }
    // A null has an empty text, which converts to 0.
    double real(int column) const override { return m_statement.text(column).toDouble(); }
    // The view points into the held result: a reset or new run ends it, and so does the next
    // step() while rows are streamed.
    QByteArrayView utf8(int column) const override { return m_statement.text(column); }

private:
    // Asking for columns before the first step() really executes the statement, so its values must
    // be bound by then. The rows are not lost: the next step() gives the first one.
    const PgStatement &ran() const
    {
        m_statement.runIfNotRun();
        return m_statement;
    }

    PgSession &m_session;
    mutable PgStatement m_statement;
    bool m_returnsKey;
    qint64 m_insertedKey = 0;
};

class PgConnectionBackend : public DbConnectionBackend {
public:
    PgConnectionBackend(const QString &connectionString, DbConnection::Access access)
        : m_session(PgSessionPool::take(connectionString, access)), m_connection(m_session->connection())
    {
    }
    ~PgConnectionBackend() override { PgSessionPool::giveBack(std::move(m_session)); }
    PgConnectionBackend(const PgConnectionBackend &) = delete;
    PgConnectionBackend &operator=(const PgConnectionBackend &) = delete;

    DbDriver driver() const override { return DbDriver::PostgreSql; }
    std::unique_ptr<DbStatementBackend> prepare(const QString &sql, const QString &returnedKey) override
    {
        return std::make_unique<PgStatementBackend>(*m_session, sql, returnedKey);
    }
    // What runs here makes or alters tables.
    void exec(const QString &sql) override
    {
        // Told before the statement runs, so that it is told even if exec() throws; each new
        // PgStatementBackend checks for it.
        PgSession::schemaChanged();
        m_connection.exec(pgStatementText(sql));
    }
    std::vector<DbTableColumn> tableColumns(const QString &table) override { return m_session->tableColumns(table); }
    QString nullSafeEquals(const QString &left, const QString &right) const override
    {
        // A plain = gives NULL when either side is NULL; this form is true for two NULLs and false
        // for one.
        return left + QStringLiteral(" IS NOT DISTINCT FROM ") + right;
    }
    QString lockingSelect(const QString &select) const override { return select + QStringLiteral(" FOR UPDATE"); }
    void begin() override { m_connection.exec(QStringLiteral("BEGIN")); }
    void commit() override { m_connection.exec(QStringLiteral("COMMIT")); }
    // Waits until the lock is granted. It must come between begin() and commit(): outside a
    // transaction the lock ends with its own statement. Names whose hashes coincide share one lock
    // and merely wait for each other.
    void lockNamed(const QString &name) override
    {
        PgStatement lock(m_connection, kNamedLock);
        lock.bindAll({name});
        lock.run();
    }
    void rollbackQuietly() noexcept override
    {
        try {
            m_connection.exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // The server rolls the open transaction back when the connection closes.
        }
    }

private:
    std::unique_ptr<PgSession> m_session;
    // Refers into *m_session, so it must stay declared after it.
    PgConnection &m_connection;
};

} // namespace

std::unique_ptr<DbConnectionBackend> openPgBackend(const QString &connectionString, DbConnection::Access access)
{
    return std::make_unique<PgConnectionBackend>(connectionString, access);
}
