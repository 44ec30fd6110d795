// The SQLite file under DbConnection: the statements run as written.

#include "databasebackend.h"
#include "sqlitehandle.h"

namespace {

// One prepared statement behind the driver-neutral interface. Most calls pass straight to
// m_statement, while run() also keeps two results that SQLite holds per connection rather than per
// statement.
class SqliteStatementBackend : public DbStatementBackend {
public:
    SqliteStatementBackend(SqliteConnection &connection, const QString &sql)
        : m_connection(connection), m_statement(connection, sql)
    {
    }

    void bindAll(const QVariantList &values) override { m_statement.bindAll(values); }
    void streamRows() override {} // SQLite gives its rows one by one anyway
    bool step() override { return m_statement.step(); }
    void run() override
    {
        // A statement that fails throws here, so the two members keep their earlier values.
        m_statement.run();
        // Both numbers belong to the connection and the next write on it replaces them, so they
        // are copied before another statement can run. SQLite leaves them alone for statements
        // that are not row changes, so after a CREATE TABLE they still describe an earlier write.
        m_changes = m_connection.changes();
        m_insertedKey = m_connection.lastInsertRowId();
    }
    void reset() override { m_statement.reset(); }
    qint64 rowsAffected() const override { return m_changes; }
    qint64 insertedKey() const override { return m_insertedKey; }
    int columnCount() const override { return m_statement.columnCount(); }
    QString columnName(int column) const override { return m_statement.columnName(column); }
    QString declaredType(int column) const override { return m_statement.declaredType(column); }
    QVariant value(int column) const override { return m_statement.value(column); }
    DbValueType valueType(int column) const override
    {
        // The storage class is that of the value in the current row, not of the column's declared
        // type, so it can differ from row to row.
        switch (m_statement.valueType(column)) {
        case SqliteStatement::ValueType::Integer:
            return DbValueType::Integer;
        case SqliteStatement::ValueType::Real:
            return DbValueType::Real;
        case SqliteStatement::ValueType::Text:
            return DbValueType::Text;
        case SqliteStatement::ValueType::Blob:
            return DbValueType::Blob;
        case SqliteStatement::ValueType::Null:
            break;
        }
        return DbValueType::Null;
    }
    qint64 integer(int column) const override { return m_statement.integer(column); }
    double real(int column) const override { return m_statement.real(column); }
    QByteArrayView utf8(int column) const override { return m_statement.utf8(column); }

private:
    // Not owned: the connection must outlive the statement.
    SqliteConnection &m_connection;
    SqliteStatement m_statement;
    qint64 m_changes = 0;
    qint64 m_insertedKey = 0;
};

// Owns the connection. Statements from prepare() keep a reference to it, so they must be destroyed
// before this object.
class SqliteConnectionBackend : public DbConnectionBackend {
public:
    SqliteConnectionBackend(const QString &path, DbConnection::Access access)
        : m_connection(path,
                       access == DbConnection::Access::ReadOnly ? SqliteConnection::Access::ReadOnly
                                                                : SqliteConnection::Access::ReadWrite)
    {
    }

    DbDriver driver() const override { return DbDriver::Sqlite; }
    std::unique_ptr<DbStatementBackend> prepare(const QString &sql, const QString &) override
    {
        return std::make_unique<SqliteStatementBackend>(m_connection, sql);
    }
    void exec(const QString &sql) override { m_connection.exec(sql); }
    std::vector<DbTableColumn> tableColumns(const QString &table) override
    {
        SqliteStatement statement(m_connection, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?1)"));
        statement.bindAll({table});
        std::vector<DbTableColumn> columns;
        // pk is the column's place in the primary key counted from 1, and 0 outside it. With a key
        // (a, b), a has 1 and b has 2, so just a is flagged.
        while (statement.step())
            columns.push_back(
                {statement.value(0).toString(), statement.value(1).toString(), statement.value(2).toLongLong() == 1});
        return columns;
    }
    QString nullSafeEquals(const QString &left, const QString &right) const override
    {
        // With "=" a NULL on either side gives NULL, which no WHERE accepts; IS makes two NULLs
        // equal. Both operands go into the SQL as they stand, so they must already be finished
        // expressions or placeholders.
        return left + QStringLiteral(" IS ") + right;
    }
    // SQLite has no row locks and no FOR UPDATE; the lock taken by begin() covers the whole
    // database.
    QString lockingSelect(const QString &select) const override { return select; }
    // IMMEDIATE takes the write lock at the start. A plain BEGIN would wait until the first write,
    // and a transaction that had already read could then fail with SQLITE_BUSY halfway through.
    void begin() override { m_connection.exec(QStringLiteral("BEGIN IMMEDIATE")); }
    void commit() override { m_connection.exec(QStringLiteral("COMMIT")); }
    // Inside begin() no second writer can be active on the database, so a named lock would add
    // nothing.
    void lockNamed(const QString &) override { }
    void rollbackQuietly() noexcept override { m_connection.rollbackQuietly(); }

private:
    SqliteConnection m_connection;
};

} // namespace

std::unique_ptr<DbConnectionBackend> openSqliteBackend(const QString &path, DbConnection::Access access)
{
    return std::make_unique<SqliteConnectionBackend>(path, access);
}
