#pragma once

// A private schema in the PostgreSQL database named by ORVEN_PG_TEST (a
// libpq connection string; scripts/pg-test-cluster.sh starts a throwaway
// server): created empty, dropped with everything in it at the end.

#include <QString>

class PgTestSchema {
public:
    // The server's connection string; empty when no test server is set, and
    // on Windows for a server on a Unix socket, which libpq there cannot reach.
    static QString serverAddress();
    // The line a PostgreSQL case skips with when there is no server address.
    static const char *skipText();

    // The schema's name starts with prefix and is unique among the running
    // processes.
    explicit PgTestSchema(const QString &prefix);
    ~PgTestSchema();
    PgTestSchema(const PgTestSchema &) = delete;
    PgTestSchema &operator=(const PgTestSchema &) = delete;

    // The connection string whose connections land in the schema.
    QString address() const;

private:
    QString m_name;
};

// Ends a session of the server as an administrator would, returning once
// the server has closed it.
void endServerSession(qint64 pid);
