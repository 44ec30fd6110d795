/*
 * Wraps the SQLite C API so that failures become exceptions and handles are released by
 * destructors. A statement is prepared in its constructor, bound, stepped row by row and read
 * through the column getters; reset() must come before it is bound anew. Its failures go through
 * fail(), which reads the error from the connection, so the connection must outlive its
 * statements. TransactionGuard opens a transaction through exec() and rolls it back in its
 * destructor unless commit() got through.
 */
#include "sqlitehandle.h"

#include "apperror.h"

#include <sqlite3.h>

namespace {
// Another program (the service program) may briefly hold the file.
constexpr int kBusyTimeoutMs = 3000;

// What the user is told about a failure that comes from the file or its
// surroundings rather than from the statement; nothing for the rest, whose
// own text (a trigger's refusal, a wrong column) says it already.
QString russianTextFor(int resultCode)
{
    // SQLITE_IOERR_READ is 266, and 266 & 0xff is 10, SQLITE_IOERR, so an extended code gets the
    // text of its primary one.
    switch (resultCode & 0xff) { // the primary code of an extended one
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("База данных занята или заблокирована другой программой. Повторите действие позже.");
    case SQLITE_FULL:
        return QStringLiteral("Диск заполнен: в базу данных нельзя записать.");
    case SQLITE_READONLY:
        return QStringLiteral("База данных открыта только для чтения: запись невозможна.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Файл базы данных повреждён или не является базой данных.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Не удаётся открыть файл базы данных.");
    case SQLITE_IOERR:
        return QStringLiteral("Ошибка чтения или записи файла базы данных.");
    default:
        return {};
    }
}

// The Russian text first, SQLite's own text kept below it as the detail.
QString userText(int resultCode, const QString &detail)
{
    const QString text = russianTextFor(resultCode);
    return text.isEmpty() ? detail : text + QLatin1Char('\n') + detail;
}
} // namespace

SqliteError::SqliteError(int resultCode, const QString &detail)
    : AppError(userText(resultCode, detail)), m_resultCode(resultCode)
{
}

SqliteConnection::SqliteConnection(const QString &path, Access access)
{
    const QByteArray utf8 = path.toUtf8();
    // A connection is used only on the thread that opened it: SQLite's own
    // locking of every call (a tenth of a large read) is not needed.
    const int flags = (access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(utf8.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite hands back a handle even for most failed opens, and the message must be read
        // before that handle is closed. The destructor does not run when a constructor throws, so
        // closing it falls to this branch.
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SqliteError(rc, QStringLiteral("%1: %2").arg(message, path));
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(m_db, 1);
}

SqliteConnection::~SqliteConnection()
{
    // The v2 form accepts statements that are not finalized yet: SQLite then frees the connection
    // after the last of them.
    sqlite3_close_v2(m_db);
}

QString SqliteConnection::lastError() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

void SqliteConnection::exec(const QString &sql)
{
    // Only the first statement of the text is compiled; what follows its semicolon is not run.
    SqliteStatement statement(*this, sql);
    statement.run();
}

qint64 SqliteConnection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

qint64 SqliteConnection::changes() const
{
    return sqlite3_changes64(m_db);
}

void SqliteConnection::rollbackQuietly() noexcept
{
    // The result is ignored: with no transaction open SQLite merely reports an error.
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

QByteArray SqliteConnection::serialize() const
{
    sqlite3_int64 size = 0;
    unsigned char *bytes = sqlite3_serialize(m_db, "main", &size, 0);
    if (!bytes)
        throw SqliteError(SQLITE_NOMEM, QStringLiteral("sqlite3_serialize: %1").arg(lastError()));
    // Copied because the buffer comes from SQLite's allocator and must go back through
    // sqlite3_free.
    QByteArray copy(reinterpret_cast<const char *>(bytes), qsizetype(size));
    sqlite3_free(bytes);
    return copy;
}

SqliteStatement::SqliteStatement(SqliteConnection &connection, const QString &sql)
    : m_connection(connection), m_sql(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(connection.handle(), utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK)
        fail();
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::fail() const
{
    // Reads the connection's latest error, so it must be called before any other SQLite call on
    // that connection.
    throw SqliteError(sqlite3_extended_errcode(m_connection.handle()), m_connection.lastError());
}

void SqliteStatement::bindAll(const QVariantList &values)
{
    // Parameters beyond the end of a shorter list are therefore NULL, not left over from the
    // previous run. SQLite refuses to bind to a statement that was stepped and not reset.
    sqlite3_clear_bindings(m_stmt);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        const int index = i + 1;
        int rc = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(m_stmt, index);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local
            // array is gone before step().
            rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // A variant that has a type but no value becomes NULL; otherwise the remaining types
            // go in as their toString() text.
            if (value.isNull()) {
                rc = sqlite3_bind_null(m_stmt, index);
                break;
            }
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, text.constData(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
        if (rc != SQLITE_OK)
            fail();
    }
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail();
}

void SqliteStatement::run()
{
    while (step()) {
    }
}

void SqliteStatement::reset()
{
    // Bound values are kept. The return value would only repeat a failure that step() has already
    // thrown.
    sqlite3_reset(m_stmt);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString SqliteStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QString SqliteStatement::declaredType(int column) const
{
    // SQLite gives null for the column of an expression, which becomes an empty string.
    return QString::fromUtf8(sqlite3_column_decltype(m_stmt, column));
}

QVariant SqliteStatement::value(int column) const
{
    // The type is asked for first, because SQLite's getters can convert the value in place and its
    // type is undefined after that.
    switch (valueType(column)) {
    case ValueType::Integer:
        return QVariant(qlonglong(integer(column)));
    case ValueType::Real:
        return QVariant(real(column));
    case ValueType::Text:
        return QVariant(QString::fromUtf8(utf8(column)));
    case ValueType::Blob: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, column)));
    }
    case ValueType::Null:
        break;
    }
    return QVariant();
}

SqliteStatement::ValueType SqliteStatement::valueType(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return ValueType::Integer;
    case SQLITE_FLOAT:
        return ValueType::Real;
    case SQLITE_TEXT:
        return ValueType::Text;
    case SQLITE_BLOB:
        return ValueType::Blob;
    default:
        return ValueType::Null;
    }
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QByteArrayView SqliteStatement::utf8(int column) const
{
    // The text must be fetched before its length: this call converts to UTF-8 if needed, and the
    // byte count then matches the converted text. NULL gives a null pointer and length 0.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
}

TransactionGuard::TransactionGuard(SqliteConnection &connection)
    : m_connection(connection)
{
    // If this throws, the destructor does not run, so no rollback is tried for a transaction that
    // never began.
    m_connection.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

TransactionGuard::~TransactionGuard()
{
    if (m_done)
        return;
    // A destructor must not throw; a failed rollback leaves SQLite to roll
    // the open transaction back when the connection closes.
    m_connection.rollbackQuietly();
}

void TransactionGuard::commit()
{
    m_connection.exec(QStringLiteral("COMMIT"));
    // Set only after COMMIT has succeeded: if it fails, for instance on a busy database, the
    // destructor still rolls back.
    m_done = true;
}
