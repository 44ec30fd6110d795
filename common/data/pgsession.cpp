#include "pgsession.h"

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// Idle sessions a thread keeps at most; a window uses a few at a time.
constexpr std::size_t kIdleSessionsKept = 6;

std::atomic<quint64> schemaGeneration{0};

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

quint64 columnKey(unsigned table, int column)
{
    return quint64(table) << 16 | quint64(quint16(column));
}

using Sessions = std::vector<std::unique_ptr<PgSession>>;

// Plain pointers outlive the thread's own objects: a connection held by a
// static object, closed at the program's very end, finds the pool gone and
// closes its session instead of giving it back.
thread_local Sessions *idle = nullptr;
thread_local bool poolClosed = false;

struct PoolCloser {
    ~PoolCloser()
    {
        delete idle;
        idle = nullptr;
        poolClosed = true;
    }
};

// The thread's idle sessions; null once the thread is ending.
Sessions *idleSessions()
{
    if (poolClosed)
        return nullptr;
    thread_local PoolCloser closer;
    if (!idle)
        idle = new Sessions;
    return idle;
}

// The program's statements are short: compiling one (the server's JIT,
// chosen by cost for a list of the whole organization) takes longer than
// running it.
QStringList sessionSettings(DbConnection::Access access)
{
    QStringList settings{QStringLiteral("jit=off")};
    if (access == DbConnection::Access::ReadOnly)
        settings << QStringLiteral("default_transaction_read_only=on");
    return settings;
}

// A server ending a session says so (FATAL) before it closes it; the
// message comes while the session is idle, as a notice.
void noteEndedByServer(void *endedByServer, const PGresult *notice)
{
    const char *severity = PQresultErrorField(notice, PG_DIAG_SEVERITY_NONLOCALIZED);
    if (severity && std::strcmp(severity, "FATAL") == 0)
        *static_cast<bool *>(endedByServer) = true;
}

} // namespace

PgSession::PgSession(const QString &connectionString, DbConnection::Access access)
    : m_connection(connectionString, sessionSettings(access)), m_poolKey(poolKeyOf(connectionString, access)),
      m_schemaGeneration(schemaGeneration.load())
{
    PQsetNoticeReceiver(m_connection.handle(), noteEndedByServer, &m_endedByServer);
}

bool PgSession::stillOpen()
{
    // Reads without waiting what the server sent while the session was idle.
    PGconn *conn = m_connection.handle();
    if (PQconsumeInput(conn))
        PQisBusy(conn);
    return !m_endedByServer && PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) == PQTRANS_IDLE;
}

QString PgSession::poolKeyOf(const QString &connectionString, DbConnection::Access access)
{
    return (access == DbConnection::Access::ReadOnly ? QStringLiteral("r ") : QStringLiteral("w ")) + connectionString;
}

void PgSession::schemaChanged()
{
    ++schemaGeneration;
}

void PgSession::forgetIfSchemaChanged()
{
    const quint64 now = schemaGeneration.load();
    if (now == m_schemaGeneration)
        return;
    m_schemaGeneration = now;
    m_typesRead = false;
    m_types.clear();
    m_typedTables.clear();
    m_tableColumns.clear();
    m_connection.preparedNames().forgetAll();
}

void PgSession::readColumnTypes()
{
    PgStatement types(m_connection,
                      QStringLiteral("SELECT a.attrelid::bigint, a.attnum::bigint, t.typname FROM pg_attribute a "
                                     "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_type t ON t.oid = a.atttypid "
                                     "WHERE c.relnamespace = current_schema()::regnamespace "
                                     "AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped"));
    m_types.clear();
    m_typedTables.clear();
    while (types.step()) {
        const auto table = unsigned(types.integer(0));
        m_typedTables.insert(table);
        m_types.insert(columnKey(table, int(types.integer(1))), sqliteTypeName(QString::fromUtf8(types.text(2))));
    }
    m_typesRead = true;
}

QString PgSession::declaredType(unsigned table, int column)
{
    if (table == 0)
        return {};
    forgetIfSchemaChanged();
    // A table not known yet was made since (another program restored the
    // database): the catalogue is read again once for it.
    if (!m_typesRead || !m_typedTables.contains(table)) {
        readColumnTypes();
        m_typedTables.insert(table);
    }
    return m_types.value(columnKey(table, column));
}

std::vector<DbTableColumn> PgSession::tableColumns(const QString &table)
{
    forgetIfSchemaChanged();
    const auto known = m_tableColumns.constFind(table);
    if (known != m_tableColumns.cend())
        return *known;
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
        columns.push_back({QString::fromUtf8(statement.text(0)), sqliteTypeName(QString::fromUtf8(statement.text(1))),
                           statement.integer(2) != 0});
    // A table not there yet is asked again next time.
    if (!columns.empty())
        m_tableColumns.insert(table, columns);
    return columns;
}

namespace PgSessionPool {

std::unique_ptr<PgSession> take(const QString &connectionString, DbConnection::Access access)
{
    const QString key = PgSession::poolKeyOf(connectionString, access);
    if (Sessions *sessions = idleSessions()) {
        const auto kept = std::find_if(sessions->rbegin(), sessions->rend(),
                                       [&key](const auto &session) { return session->poolKey() == key; });
        if (kept != sessions->rend()) {
            std::unique_ptr<PgSession> session = std::move(*kept);
            sessions->erase(std::next(kept).base());
            if (session->stillOpen())
                return session;
        }
    }
    return std::make_unique<PgSession>(connectionString, access);
}

void giveBack(std::unique_ptr<PgSession> session) noexcept
{
    PGconn *conn = session->connection().handle();
    if (PQtransactionStatus(conn) == PQTRANS_INTRANS || PQtransactionStatus(conn) == PQTRANS_INERROR)
        PQclear(PQexec(conn, "ROLLBACK"));
    if (PQstatus(conn) != CONNECTION_OK || PQtransactionStatus(conn) != PQTRANS_IDLE)
        return;
    Sessions *sessions = idleSessions();
    if (!sessions)
        return;
    if (sessions->size() >= kIdleSessionsKept)
        sessions->erase(sessions->begin());
    sessions->push_back(std::move(session));
}

} // namespace PgSessionPool
