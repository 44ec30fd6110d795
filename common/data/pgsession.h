#pragma once

// Connections to a PostgreSQL server kept open between uses. Across a
// network every new connection costs several round trips (the connection,
// the login, the encoding, the catalogue's column types), so a program asks
// for one per use and gives it back after: the same few sessions serve every
// store call of a thread. Each thread has its own sessions, never shared
// with another; a session lent out serves one user until given back, so a
// transaction never spans two uses.

#include "database.h"
#include "pgconnection.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <vector>

// One connection with what it learnt of the catalogue: the declared types of
// the tables' columns and the columns of the tables asked for, read once
// and remembered while the schema stays as it was, as are the statements
// it prepared.
class PgSession {
public:
    PgSession(const QString &connectionString, DbConnection::Access access);

    PgConnection &connection() { return m_connection; }
    const QString &poolKey() const { return m_poolKey; }

    // The type of a table's column in the SQLite schema's words (empty for
    // an expression or a type the dataset does not tell apart).
    QString declaredType(unsigned table, int column);
    std::vector<DbTableColumn> tableColumns(const QString &table);

    // Told when this process changed the schema (a table made, altered or
    // dropped): every session reads the catalogue again at its next question
    // and prepares its statements again.
    static void schemaChanged();
    // Called before each statement, so that none runs as prepared for the
    // tables as they were.
    void forgetIfSchemaChanged();

    // False once the server has ended the session (a restart, an
    // administrator) or the connection broke.
    bool stillOpen();

    static QString poolKeyOf(const QString &connectionString, DbConnection::Access access);

private:
    void readColumnTypes();

    PgConnection m_connection;
    QString m_poolKey;
    quint64 m_schemaGeneration = 0;
    bool m_endedByServer = false;
    bool m_typesRead = false;
    QHash<quint64, QString> m_types;
    QSet<unsigned> m_typedTables;
    QHash<QString, std::vector<DbTableColumn>> m_tableColumns;
};

namespace PgSessionPool {

// An idle session of this thread to that address with that access, or a new
// one. A kept session the server has closed meanwhile (a restart) is left
// and a new one made.
std::unique_ptr<PgSession> take(const QString &connectionString, DbConnection::Access access);
// Keeps the session for the next use of this thread, with any transaction
// left open rolled back; a broken session, or one still reading a result, is
// closed instead.
void giveBack(std::unique_ptr<PgSession> session) noexcept;

} // namespace PgSessionPool
