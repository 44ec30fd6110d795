#include "pgconnection.h"

#include <libpq-fe.h>

#include <cstring>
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

// libpq ends its messages with a line break, which would show below the user's text. A null
// message gives an empty string.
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

// The connection string's own values, with the encoding the program reads
// and the settings added to the options it names.
PGconn *connectWith(const QString &connectionString, const QStringList &settings)
{
    const QByteArray address = connectionString.toUtf8();
    QByteArray options;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> given(
        PQconninfoParse(address.constData(), nullptr), PQconninfoFree);
    for (const PQconninfoOption *option = given.get(); option && option->keyword; ++option) {
        if (option->val && std::strcmp(option->keyword, "options") == 0)
            options = option->val;
    }
    for (const QString &setting : settings)
        options += " -c " + setting.toUtf8();
    options = options.trimmed();
    // A keyword after the expanded connection string overrides its value.
    const char *const keywords[] = {"dbname", "client_encoding", "options", nullptr};
    const char *const values[] = {address.constData(), "UTF8", options.constData(), nullptr};
    return PQconnectdbParams(keywords, values, 1);
}

bool readsUtf8(PGconn *conn)
{
    const char *encoding = PQparameterStatus(conn, "client_encoding");
    return encoding && std::strcmp(encoding, "UTF8") == 0;
}

// A value in the text form the server reads, and the type it goes as.
struct BoundValue {
    QByteArray text;
    Oid type = kInferredOid;
    // Kept apart from the text, because an empty QByteArray still gives a valid pointer and would
    // arrive as an empty string.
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

// Reads what is left of the results of the statement sent last (in a
// pipeline, of the step of it that is being read).
void discardResults(PGconn *conn)
{
    while (PGresult *rest = PQgetResult(conn))
        PQclear(rest);
}

// What a statement is prepared for: its text and the types its values go
// as, since the server fixes both when it prepares it.
QByteArray preparedKey(const QString &sql, const std::vector<Oid> &types)
{
    QByteArray key = sql.toUtf8();
    for (const Oid type : types)
        key += '\0' + QByteArray::number(type);
    return key;
}

// "Cached plan must not change result type": a table a prepared statement
// reads changed its columns since (another program upgraded the database).
const QString kPlanChangedState = QStringLiteral("0A000");
} // namespace

PgError::PgError(const QString &text, const QString &sqlState) : AppError(text), m_sqlState(sqlState)
{
}

PgConnection::PgConnection(const QString &connectionString, const QStringList &settings)
    : m_conn(connectWith(connectionString, settings))
{
    if (PQstatus(m_conn) != CONNECTION_OK || !readsUtf8(m_conn)) {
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
    // PQexec accepts several statements in one text, unlike the PQexecParams used for bound
    // values. The result is freed at once.
    checked(m_conn, PQexec(m_conn, sql.toUtf8().constData()));
}

void PgConnection::reconnectIfLost()
{
    if (PQstatus(m_conn) != CONNECTION_BAD)
        return;
    PQreset(m_conn);
    m_preparedNames.forgetAll();
    if (PQstatus(m_conn) != CONNECTION_OK || !readsUtf8(m_conn))
        throw PgError(userText(QStringLiteral("Связь с сервером базы данных прервана."), lastError()));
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
        finishResults();
}

void PgStatement::streamRows()
{
    m_streamed = true;
}

void PgStatement::bindAll(const QVariantList &values)
{
    m_values = values;
}

// The values of one run as libpq takes them.
struct PgStatement::Parameters {
    std::vector<BoundValue> values;
    std::vector<const char *> texts;
    std::vector<Oid> types;

    int count() const { return int(texts.size()); }
};

void PgStatement::execute()
{
    if (m_streaming)
        finishResults();
    Parameters parameters;
    parameters.values.reserve(m_values.size());
    for (const QVariant &value : m_values)
        parameters.values.push_back(bound(value, qsizetype(parameters.values.size()) + 1));
    for (const BoundValue &value : parameters.values) {
        parameters.texts.push_back(value.null ? nullptr : value.text.constData());
        parameters.types.push_back(value.type);
    }
    m_connection.reconnectIfLost();
    m_preparedKey = preparedKey(m_sql, parameters.types);
    const bool ranPrepared = send(parameters);
    try {
        takeResult();
    } catch (const PgError &error) {
        if (!ranPrepared || error.sqlState() != kPlanChangedState)
            throw;
        // Prepared again for the tables as they are now; within a
        // transaction the server has already failed it, so only the next
        // run can.
        m_connection.preparedNames().forget(m_preparedKey);
        if (PQtransactionStatus(m_connection.handle()) != PQTRANS_IDLE)
            throw;
        send(parameters);
        takeResult();
    }
}

// True when the statement runs by the name it was prepared under before.
bool PgStatement::send(const Parameters &parameters)
{
    PGconn *conn = m_connection.handle();
    PgPreparedNames &names = m_connection.preparedNames();
    const QByteArray name = names.find(m_preparedKey);
    if (name.isEmpty() && !names.full()) {
        prepareAndSend(parameters);
        return false;
    }
    const int sent = name.isEmpty()
        ? PQsendQueryParams(conn, m_sql.toUtf8().constData(), parameters.count(), parameters.types.data(),
                            parameters.texts.data(), nullptr, nullptr, 0)
        : PQsendQueryPrepared(conn, name.constData(), parameters.count(), parameters.texts.data(), nullptr, nullptr,
                              0);
    if (!sent)
        checked(conn, nullptr);
    return !name.isEmpty();
}

// The preparation and the first run go in one pipeline, so that preparing
// costs no round trip of its own; the pipeline is left once the run's
// results are read.
void PgStatement::prepareAndSend(const Parameters &parameters)
{
    PGconn *conn = m_connection.handle();
    PgPreparedNames &names = m_connection.preparedNames();
    const QByteArray name = names.nextName();
    const bool sent = PQenterPipelineMode(conn)
        && PQsendPrepare(conn, name.constData(), m_sql.toUtf8().constData(), parameters.count(),
                         parameters.types.data())
        && PQsendQueryPrepared(conn, name.constData(), parameters.count(), parameters.texts.data(), nullptr, nullptr,
                               0)
        && PQpipelineSync(conn);
    Result prepared(sent ? PQgetResult(conn) : nullptr);
    if (!prepared || PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
        try {
            checked(conn, prepared.release());
        } catch (...) {
            PQpipelineSync(conn);
            finishResults();
            throw;
        }
    }
    discardResults(conn); // the end of the preparation's results
    names.add(m_preparedKey, name);
}

void PgStatement::takeResult()
{
    PGconn *conn = m_connection.handle();
    if (!m_streamed) {
        Result result(PQgetResult(conn));
        finishResults();
        m_result = checked(conn, result.release());
        m_row = -1;
        return;
    }
    m_streaming = PQsetSingleRowMode(conn) == 1;
    if (!m_streaming) {
        finishResults();
        throw PgError(QStringLiteral("Сервер базы данных не начал передачу строк."));
    }
    fetchStreamed();
}

void PgStatement::fetchStreamed()
{
    PGconn *conn = m_connection.handle();
    PGresult *next = PQgetResult(conn);
    if (!next || PQresultStatus(next) != PGRES_SINGLE_TUPLE)
        finishResults();
    m_result = checked(conn, next);
    m_row = -1;
}

// Reads what is left of the results of the run, and the end of the pipeline
// it was prepared in, so that the connection is free for the next statement.
void PgStatement::finishResults()
{
    m_streaming = false;
    PGconn *conn = m_connection.handle();
    discardResults(conn);
    while (PQpipelineStatus(conn) != PQ_PIPELINE_OFF && !PQexitPipelineMode(conn) && PQstatus(conn) == CONNECTION_OK)
        discardResults(conn);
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
    // Runs even when a result is already held, unlike step() and runIfNotRun(). Rows it returns
    // can then be read with step().
    execute();
}

void PgStatement::reset()
{
    if (m_streaming)
        finishResults();
    m_result.reset();
    m_row = -1;
}

qint64 PgStatement::lastInsertedId()
{
    execute();
    const int rows = PQntuples(m_result.get());
    if (rows == 0 || PQnfields(m_result.get()) == 0)
        throw PgError(QStringLiteral("Сервер базы данных не вернул ключ новой записи."));
    // Rows are numbered from 0, so the last of three is row 2.
    return QByteArray(PQgetvalue(m_result.get(), rows - 1, 0)).toLongLong();
}

void PgStatement::runIfNotRun()
{
    if (!m_result)
        execute();
}

qint64 PgStatement::rowsAffected() const
{
    // For statements that count no rows libpq gives an empty text, which reads as 0.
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
    // The order matters: the result and the row are checked before libpq is asked about the value.
    // The readers below rely on this one test.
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
    // The server writes a boolean as "t" or "f", which would not parse as a number.
    if (PQftype(m_result.get(), column) == kBoolOid)
        return bytes == "t" ? 1 : 0;
    return bytes.toLongLong();
}

QByteArrayView PgStatement::text(int column) const
{
    if (isNull(column))
        return {};
    // A view into the result, not a copy: execute() and reset() free the memory behind it.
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
    // Set only once the server has accepted the COMMIT; if that throws, the destructor still sends
    // a ROLLBACK.
    m_done = true;
}
