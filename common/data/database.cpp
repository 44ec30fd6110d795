/*
 * Gives callers one interface to a database, whether a file or a server. The form of the address
 * picks the backend when a connection is built, and from then on connection, statement and
 * transaction pass their calls to it. A statement is prepared by its connection's backend, and a
 * transaction acts on the connection it was given. The set of addresses kept read-only is shared
 * by the whole process and consulted as each connection opens.
 */
#include "database.h"

#include "databasebackend.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSet>

DbRowChangedError::DbRowChangedError()
    : AppError(QStringLiteral("Запись изменена другим пользователем. Откройте её заново, чтобы увидеть его изменения."))
{
}

bool DbConnection::isServerAddress(const QString &address)
{
    // libpq's two forms: a URI, or keywords with values ("host=... dbname=...").
    // A file path never starts with a bare keyword followed by "=".
    static const QRegularExpression keywordForm(QStringLiteral("^\\s*[A-Za-z_]+\\s*="));
    // "host=db port=5432" matches the keyword form; "/data/orven.db" matches none of the three and
    // is opened as a file.
    return address.startsWith(QLatin1String("postgresql://")) || address.startsWith(QLatin1String("postgres://"))
        || keywordForm.match(address).hasMatch();
}

namespace {

QMutex readOnlyLock;

// Callers hold readOnlyLock for as long as they use the returned reference.
QSet<QString> &readOnlyAddresses()
{
    static QSet<QString> addresses;
    return addresses;
}

} // namespace

// Addresses are compared as exact text, so another spelling of the same database is not covered.
// Calls do not nest: one call with false undoes any number with true. Connections already open
// keep the access they were opened with.
void DbConnection::keepReadOnly(const QString &address, bool readOnly)
{
    const QMutexLocker locker(&readOnlyLock);
    if (readOnly)
        readOnlyAddresses().insert(address);
    else
        readOnlyAddresses().remove(address);
}

bool DbConnection::keptReadOnly(const QString &address)
{
    const QMutexLocker locker(&readOnlyLock);
    return readOnlyAddresses().contains(address);
}

DbConnection::DbConnection(const QString &address, Access access)
{
    // The mark can only narrow the access: it overrides a wider request, and without it the
    // caller's choice stands.
    if (keptReadOnly(address))
        access = Access::ReadOnly;
    m_backend = isServerAddress(address) ? openPgBackend(address, access) : openSqliteBackend(address, access);
}

DbConnection::~DbConnection() = default;

DbDriver DbConnection::driver() const
{
    return m_backend->driver();
}

void DbConnection::exec(const QString &sql)
{
    m_backend->exec(sql);
}

std::vector<DbTableColumn> DbConnection::tableColumns(const QString &table)
{
    return m_backend->tableColumns(table);
}

QString DbConnection::nullSafeEquals(const QString &left, const QString &right) const
{
    return m_backend->nullSafeEquals(left, right);
}

QString DbConnection::lockingSelect(const QString &select) const
{
    return m_backend->lockingSelect(select);
}

DbStatement::DbStatement(DbConnection &connection, const QString &sql, const QString &returnedKey)
    : m_backend(connection.backend().prepare(sql, returnedKey))
{
}

DbStatement::~DbStatement() = default;

void DbStatement::bindAll(const QVariantList &values)
{
    m_backend->bindAll(values);
}

void DbStatement::streamRows()
{
    m_backend->streamRows();
}

bool DbStatement::step()
{
    return m_backend->step();
}

void DbStatement::run()
{
    m_backend->run();
}

void DbStatement::reset()
{
    m_backend->reset();
}

qint64 DbStatement::rowsAffected() const
{
    return m_backend->rowsAffected();
}

qint64 DbStatement::insertedKey() const
{
    return m_backend->insertedKey();
}

int DbStatement::columnCount() const
{
    return m_backend->columnCount();
}

QString DbStatement::columnName(int column) const
{
    return m_backend->columnName(column);
}

QString DbStatement::declaredType(int column) const
{
    return m_backend->declaredType(column);
}

QVariant DbStatement::value(int column) const
{
    return m_backend->value(column);
}

DbValueType DbStatement::valueType(int column) const
{
    return m_backend->valueType(column);
}

qint64 DbStatement::integer(int column) const
{
    return m_backend->integer(column);
}

double DbStatement::real(int column) const
{
    return m_backend->real(column);
}

QByteArrayView DbStatement::utf8(int column) const
{
    return m_backend->utf8(column);
}

// Begins at once. If begin throws, the object never comes to exist, so its destructor attempts no
// rollback.
DbTransaction::DbTransaction(DbConnection &connection) : m_connection(connection)
{
    m_connection.backend().begin();
}

// Leaving the scope without commit, by an early return or an exception, undoes the work.
DbTransaction::~DbTransaction()
{
    if (!m_done)
        m_connection.backend().rollbackQuietly();
}

void DbTransaction::commit()
{
    m_connection.backend().commit();
    // Set only after the backend's commit has returned; if that throws, the destructor still rolls
    // back.
    m_done = true;
}

void DbTransaction::lockNamed(const QString &name)
{
    m_connection.backend().lockNamed(name);
}
