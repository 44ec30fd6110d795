// The shared PostgreSQL database under DbConnection.

#include "databasebackend.h"
#include "pgconnection.h"
#include "pgsqltext.h"

#include <QHash>

namespace {

// A lock by name: an advisory lock the server lets go of when the
// transaction ends. Its first key ("Orvn" in ASCII) keeps the program's
// locks apart from any other program's on the same database.
const QString kNamedLock = QStringLiteral("SELECT pg_advisory_xact_lock(1332901486, hashtext($1))");

// A column's type in the words of the SQLite schema, so that the dataset
// reads both databases' columns alike; dates are the domain daynumber.
QString sqliteTypeName(const QString &pgType)
{
    if (pgType == QLatin1String("daynumber"))
        return QStringLiteral("DATE");
    if (pgType.startsWith(QLatin1String("int")))
        return QStringLiteral("INTEGER");
    if (pgType.startsWith(QLatin1String("float")) || pgType == QLatin1String("numeric"))
        return QStringLiteral("REAL");
    if (pgType == QLatin1String("text") || pgType == QLatin1String("varchar") || pgType == QLatin1String("bpchar"))
        return QStringLiteral("TEXT");
    return {};
}

// The declared types of the tables' columns, read once per connection.
class ColumnTypes {
public:
    QString of(PgConnection &connection, unsigned table, int column)
    {
        if (table == 0)
            return {};
        if (!m_loaded) {
            PgStatement types(
                connection,
                QStringLiteral("SELECT a.attrelid::bigint, a.attnum::bigint, t.typname FROM pg_attribute a "
                               "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_type t ON t.oid = a.atttypid "
                               "WHERE c.relnamespace = current_schema()::regnamespace "
                               "AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped"));
            while (types.step())
                m_types.insert(key(unsigned(types.value(0).toLongLong()), int(types.value(1).toLongLong())),
                               sqliteTypeName(types.value(2).toString()));
            m_loaded = true;
        }
        return m_types.value(key(table, column));
    }

private:
    static quint64 key(unsigned table, int column) { return quint64(table) << 16 | quint64(column); }

    bool m_loaded = false;
    QHash<quint64, QString> m_types;
};

class PgStatementBackend : public DbStatementBackend {
public:
    PgStatementBackend(PgConnection &connection, ColumnTypes &types, const QString &sql, const QString &returnedKey)
        : m_connection(connection), m_types(types),
          m_statement(connection,
                      pgStatementText(returnedKey.isEmpty() ? sql : sql + QStringLiteral(" RETURNING ") + returnedKey)),
          m_returnsKey(!returnedKey.isEmpty())
    {
    }

    void bindAll(const QVariantList &values) override
    {
        m_statement.reset();
        m_statement.bindAll(values);
    }
    bool step() override { return m_statement.step(); }
    void run() override
    {
        m_statement.run();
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
        return m_types.of(m_connection, statement.sourceTable(column), statement.sourceColumn(column));
    }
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
    double real(int column) const override { return m_statement.text(column).toDouble(); }
    QByteArrayView utf8(int column) const override { return m_statement.text(column); }

private:
    const PgStatement &ran() const
    {
        m_statement.runIfNotRun();
        return m_statement;
    }

    PgConnection &m_connection;
    ColumnTypes &m_types;
    mutable PgStatement m_statement;
    bool m_returnsKey;
    qint64 m_insertedKey = 0;
};

class PgConnectionBackend : public DbConnectionBackend {
public:
    PgConnectionBackend(const QString &connectionString, DbConnection::Access access) : m_connection(connectionString)
    {
        if (access == DbConnection::Access::ReadOnly)
            m_connection.setSessionSetup(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
    }

    DbDriver driver() const override { return DbDriver::PostgreSql; }
    std::unique_ptr<DbStatementBackend> prepare(const QString &sql, const QString &returnedKey) override
    {
        return std::make_unique<PgStatementBackend>(m_connection, m_types, sql, returnedKey);
    }
    void exec(const QString &sql) override { m_connection.exec(pgStatementText(sql)); }
    std::vector<DbTableColumn> tableColumns(const QString &table) override
    {
        PgStatement statement(
            m_connection,
            QStringLiteral("SELECT a.attname, t.typname, EXISTS (SELECT 1 FROM pg_index i "
                           "WHERE i.indrelid = a.attrelid AND i.indisprimary AND a.attnum = ANY(i.indkey)) "
                           "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
                           "WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped "
                           "ORDER BY a.attnum"));
        statement.bindAll({table});
        std::vector<DbTableColumn> columns;
        while (statement.step())
            columns.push_back({statement.value(0).toString(), sqliteTypeName(statement.value(1).toString()),
                               statement.value(2).toBool()});
        return columns;
    }
    QString nullSafeEquals(const QString &left, const QString &right) const override
    {
        return left + QStringLiteral(" IS NOT DISTINCT FROM ") + right;
    }
    QString lockingSelect(const QString &select) const override { return select + QStringLiteral(" FOR UPDATE"); }
    void begin() override { m_connection.exec(QStringLiteral("BEGIN")); }
    void commit() override { m_connection.exec(QStringLiteral("COMMIT")); }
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
    PgConnection m_connection;
    ColumnTypes m_types;
};

} // namespace

std::unique_ptr<DbConnectionBackend> openPgBackend(const QString &connectionString, DbConnection::Access access)
{
    return std::make_unique<PgConnectionBackend>(connectionString, access);
}
