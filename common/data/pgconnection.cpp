#include "pgconnection.h"

#include <libpq-fe.h>

#include <vector>

namespace {
// The built-in type OIDs the values are read and bound by (fixed in every
// PostgreSQL release; the server's headers that name them are not in libpq).
constexpr Oid kBoolOid = 16;
constexpr Oid kInt8Oid = 20;
constexpr Oid kInt2Oid = 21;
constexpr Oid kInt4Oid = 23;
constexpr Oid kOidOid = 26;
constexpr Oid kFloat4Oid = 700;
constexpr Oid kFloat8Oid = 701;
constexpr Oid kNumericOid = 1700;
// A parameter of this type takes the type its place in the statement asks
// for, so a text typed by the user may stand for a number.
constexpr Oid kInferredOid = 0;

QString trimmed(const char *message)
{
    return QString::fromUtf8(message).trimmed();
}

// The Russian text first, the server's or libpq's own text below it.
QString userText(const QString &text, const QString &detail)
{
    return detail.isEmpty() ? text : text + QLatin1Char('\n') + detail;
}

// libpq prints the server's notices (a dropped object that was not there)
// on stderr unless told otherwise; the program has no use for them.
void ignoreNotice(void *, const char *)
{
}

using Result = std::unique_ptr<PGresult, PgResultFree>;

// The result of a statement, or a PgError when the server refused it or the
// connection broke.
Result checked(PGconn *conn, PGresult *raw)
{
    Result result(raw);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_SINGLE_TUPLE)
        return result;
    if (PQstatus(conn) == CONNECTION_BAD)
        throw PgError(
            userText(QStringLiteral("Связь с сервером базы данных прервана."), trimmed(PQerrorMessage(conn))));
    if (!result)
        throw PgError(trimmed(PQerrorMessage(conn)));
    throw PgError(
        userText(QStringLiteral("Сервер базы данных отклонил запрос."), trimmed(PQresultErrorMessage(result.get()))),
        QString::fromLatin1(PQresultErrorField(result.get(), PG_DIAG_SQLSTATE)));
}

// A value in the text form the server reads, and the type it goes as.
struct BoundValue {
    QByteArray text;
    Oid type = kInferredOid;
    bool null = false;
};

// The value of parameter $number; a text holding NUL is refused, since the
// server's text cannot hold it and libpq would send the text only up to it.
BoundValue bound(const QVariant &value, qsizetype number)
{
    if (value.isNull())
        return {{}, kInferredOid, true};
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return {QByteArray::number(value.toLongLong()), kInt8Oid};
    case QMetaType::Double:
    case QMetaType::Float:
        return {QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest), kFloat8Oid};
    default:
        break;
    }
    const QString text = value.toString();
    if (text.contains(QChar(0)))
        throw PgError(QStringLiteral("Значение параметра $%1 содержит нулевой символ, которого сервер PostgreSQL "
                                     "не хранит. Запись не выполнена: уберите этот символ из текста.")
                          .arg(number));
    return {text.toUtf8(), kInferredOid};
}

// Reads what is left of the results of the statement sent last, so that the
// connection is free for the next one.
void discardResults(PGconn *conn)
{
    while (PGresult *rest = PQgetResult(conn))
        PQclear(rest);
}
} // namespace

PgError::PgError(const QString &text, const QString &sqlState) : AppError(text), m_sqlState(sqlState)
{
}

PgConnection::PgConnection(const QString &connectionString) : m_conn(PQconnectdb(connectionString.toUtf8().constData()))
{
    if (PQstatus(m_conn) != CONNECTION_OK || PQsetClientEncoding(m_conn, "UTF8") != 0) {
        const QString detail = m_conn ? trimmed(PQerrorMessage(m_conn)) : QStringLiteral("out of memory");
        PQfinish(m_conn);
        m_conn = nullptr;
        throw PgError(userText(
            QStringLiteral(
                "Не удаётся подключиться к серверу базы данных PostgreSQL: сервер недоступен или отказал во входе."),
            detail));
    }
    PQsetNoticeProcessor(m_conn, ignoreNotice, nullptr);
}

PgConnection::~PgConnection()
{
    PQfinish(m_conn);
}

QString PgConnection::lastError() const
{
    return trimmed(PQerrorMessage(m_conn));
}

void PgConnection::exec(const QString &sql)
{
    reconnectIfLost();
    checked(m_conn, PQexec(m_conn, sql.toUtf8().constData()));
}

void PgConnection::reconnectIfLost()
{
    if (PQstatus(m_conn) != CONNECTION_BAD)
        return;
    PQreset(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK || PQsetClientEncoding(m_conn, "UTF8") != 0)
        throw PgError(userText(QStringLiteral("Связь с сервером базы данных прервана."), lastError()));
    if (!m_sessionSetup.isEmpty())
        checked(m_conn, PQexec(m_conn, m_sessionSetup.toUtf8().constData()));
}

void PgConnection::setSessionSetup(const QString &sql)
{
    m_sessionSetup = sql;
    exec(sql);
}

void PgResultFree::operator()(pg_result *result) const
{
    PQclear(result);
}

PgStatement::PgStatement(PgConnection &connection, const QString &sql) : m_connection(connection), m_sql(sql)
{
}

PgStatement::~PgStatement()
{
    if (m_streaming)
        discardResults(m_connection.handle());
}

void PgStatement::streamRows()
{
    m_streamed = true;
}

void PgStatement::bindAll(const QVariantList &values)
{
    m_values = values;
}

void PgStatement::execute()
{
    if (m_streaming) {
        discardResults(m_connection.handle());
        m_streaming = false;
    }
    std::vector<BoundValue> bounds;
    bounds.reserve(m_values.size());
    for (const QVariant &value : m_values)
        bounds.push_back(bound(value, qsizetype(bounds.size()) + 1));
    std::vector<const char *> texts;
    std::vector<Oid> types;
    for (const BoundValue &value : bounds) {
        texts.push_back(value.null ? nullptr : value.text.constData());
        types.push_back(value.type);
    }
    m_connection.reconnectIfLost();
    PGconn *conn = m_connection.handle();
    if (!m_streamed) {
        m_result = checked(conn,
                           PQexecParams(conn, m_sql.toUtf8().constData(), int(bounds.size()), types.data(),
                                        texts.data(), nullptr, nullptr, 0));
        m_row = -1;
        return;
    }
    if (!PQsendQueryParams(conn, m_sql.toUtf8().constData(), int(bounds.size()), types.data(), texts.data(), nullptr,
                           nullptr, 0))
        checked(conn, nullptr);
    m_streaming = PQsetSingleRowMode(conn) == 1;
    if (!m_streaming) {
        discardResults(conn);
        throw PgError(QStringLiteral("Сервер базы данных не начал передачу строк."));
    }
    fetchStreamed();
}

void PgStatement::fetchStreamed()
{
    PGconn *conn = m_connection.handle();
    PGresult *next = PQgetResult(conn);
    if (!next || PQresultStatus(next) != PGRES_SINGLE_TUPLE) {
        m_streaming = false;
        discardResults(conn);
    }
    m_result = checked(conn, next);
    m_row = -1;
}

bool PgStatement::step()
{
    if (!m_result)
        execute();
    else if (m_streaming && m_row >= 0)
        fetchStreamed();
    if (m_row < PQntuples(m_result.get()))
        ++m_row;
    return m_row < PQntuples(m_result.get());
}

void PgStatement::run()
{
    execute();
}

void PgStatement::reset()
{
    if (m_streaming)
        discardResults(m_connection.handle());
    m_streaming = false;
    m_result.reset();
    m_row = -1;
}

qint64 PgStatement::lastInsertedId()
{
    execute();
    const int rows = PQntuples(m_result.get());
    if (rows == 0 || PQnfields(m_result.get()) == 0)
        throw PgError(QStringLiteral("Сервер базы данных не вернул ключ новой записи."));
    return QByteArray(PQgetvalue(m_result.get(), rows - 1, 0)).toLongLong();
}

void PgStatement::runIfNotRun()
{
    if (!m_result)
        execute();
}

qint64 PgStatement::rowsAffected() const
{
    return m_result ? QByteArray(PQcmdTuples(m_result.get())).toLongLong() : 0;
}

unsigned PgStatement::typeOid(int column) const
{
    return m_result ? PQftype(m_result.get(), column) : 0;
}

unsigned PgStatement::sourceTable(int column) const
{
    return m_result ? PQftable(m_result.get(), column) : 0;
}

int PgStatement::sourceColumn(int column) const
{
    return m_result ? PQftablecol(m_result.get(), column) : 0;
}

bool PgStatement::isNull(int column) const
{
    return !m_result || m_row < 0 || m_row >= PQntuples(m_result.get()) || PQgetisnull(m_result.get(), m_row, column);
}

PgStatement::ValueType PgStatement::valueType(int column) const
{
    if (isNull(column))
        return ValueType::Null;
    switch (PQftype(m_result.get(), column)) {
    case kInt2Oid:
    case kInt4Oid:
    case kInt8Oid:
    case kOidOid:
    case kBoolOid:
        return ValueType::Integer;
    case kFloat4Oid:
    case kFloat8Oid:
    case kNumericOid:
        return ValueType::Real;
    default:
        return ValueType::Text;
    }
}

qint64 PgStatement::integer(int column) const
{
    const QByteArrayView bytes = text(column);
    if (PQftype(m_result.get(), column) == kBoolOid)
        return bytes == "t" ? 1 : 0;
    return bytes.toLongLong();
}

QByteArrayView PgStatement::text(int column) const
{
    if (isNull(column))
        return {};
    return QByteArrayView(PQgetvalue(m_result.get(), m_row, column), PQgetlength(m_result.get(), m_row, column));
}

int PgStatement::columnCount() const
{
    return m_result ? PQnfields(m_result.get()) : 0;
}

QString PgStatement::columnName(int column) const
{
    return m_result ? QString::fromUtf8(PQfname(m_result.get(), column)) : QString();
}

QVariant PgStatement::value(int column) const
{
    switch (valueType(column)) {
    case ValueType::Null:
        return QVariant();
    case ValueType::Integer:
        return QVariant(qlonglong(integer(column)));
    case ValueType::Real:
        return QVariant(text(column).toDouble());
    case ValueType::Text:
        break;
    }
    return QVariant(QString::fromUtf8(text(column)));
}

PgTransactionGuard::PgTransactionGuard(PgConnection &connection) : m_connection(connection)
{
    m_connection.exec(QStringLiteral("BEGIN"));
}

PgTransactionGuard::~PgTransactionGuard()
{
    if (m_done)
        return;
    // A destructor must not throw; a failed rollback leaves the server to
    // roll the open transaction back when the connection closes.
    PQclear(PQexec(m_connection.handle(), "ROLLBACK"));
}

void PgTransactionGuard::commit()
{
    m_connection.exec(QStringLiteral("COMMIT"));
    m_done = true;
}
