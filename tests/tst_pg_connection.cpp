// The PostgreSQL connection, statements and transactions (tst_schema
// compares the server's tables with the SQLite template's). The cases that need a server run against the one named by
// ORVEN_PG_TEST (a libpq connection string; .ci/run starts a throwaway
// cluster with scripts/pg-test-cluster.sh), each in a schema of its own.

#include "data/database.h"
#include "data/pgconnection.h"
#include "data/pgschema.h"
#include "pgtestschema.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <optional>

namespace {
const char *const kNoServer = PgTestSchema::skipText();
// Compared with startsWith(), so it has to match the opening of the program's connection error
// exactly; the server's or libpq's own detail is looked for only after the first line break.
const QString kConnectFailure = QStringLiteral("Не удаётся подключиться к серверу базы данных PostgreSQL");

// An empty string means that no server was named. init() is where that is tested; the cases look
// at m_db instead.
QString serverConnectionString()
{
    return PgTestSchema::serverAddress();
}

// The first value of the first row of a statement.
QVariant stored(PgConnection &db, const QString &sql, const QVariantList &values = {})
{
    PgStatement statement(db, sql);
    statement.bindAll(values);
    // A statement without rows and a first value of NULL both give a null QVariant, so a caller
    // can't tell the two apart.
    return statement.step() ? statement.value(0) : QVariant();
}

// A table name can't be bound as a parameter, so it is pasted into the text unquoted; pass only
// fixed, plain names.
qlonglong rowCount(PgConnection &db, const QString &table)
{
    return stored(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
}

} // namespace

// Qt Test calls init() before and cleanup() after each case and each data row, so every row starts
// with new, empty tables and can count rows or expect keys from 1. A null m_db is the sign that
// there is no server, and a case that needs one checks it first and skips itself.
class TestPgConnection : public QObject {
    Q_OBJECT

    // Each case's own schema, holding the program's tables; none without a server.
    std::unique_ptr<PgConnection> m_db;
    // The process id keeps two simultaneous runs on one machine apart. The cases of one run share
    // the name, which works because they run one after another.
    const QString m_schema = QStringLiteral("orven_test_%1").arg(QCoreApplication::applicationPid());

private slots:
    void init()
    {
        if (serverConnectionString().isEmpty())
            return;
        m_db = std::make_unique<PgConnection>(serverConnectionString());
        // The first DROP clears what an interrupted run with the same process id may have left.
        // SET search_path lasts only as long as this session, so any other connection has to
        // choose the schema itself.
        m_db->exec(
            QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1; SET search_path TO %1").arg(m_schema));
        // Comes after the SET, so that tables named without a schema land in this case's own.
        createSchema(*m_db);
    }
    void cleanup()
    {
        // Without CASCADE the server refuses to drop a schema that still holds tables. The drop
        // needs the connection, hence the reset comes last.
        if (m_db)
            m_db->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_schema));
        m_db.reset();
    }

    void refusedConnection_data()
    {
        QTest::addColumn<bool>("needsServer");
        QTest::addColumn<QString>("connectionString");
        QTest::addColumn<QString>("detail");
        // libpq takes a host that begins with a slash as the folder of a Unix-domain socket, so
        // this row fails without any server and can run everywhere.
        QTest::newRow("no server at the address")
            << false << "host=/nonexistent-orven-folder port=5432 dbname=orven_test connect_timeout=2"
            << "/nonexistent-orven-folder";
        // When a keyword is repeated in a connection string, libpq keeps the last value, so the
        // appended user replaces one given earlier. This holds for the keyword=value form, not for
        // a URI. Without a server the row is still built, then skipped.
        QTest::newRow("unknown role") << true << serverConnectionString() + " user=no_such_orven_role"
                                      << "no_such_orven_role";
        QTest::newRow("missing database") << true << serverConnectionString() + " dbname=no_such_orven_database"
                                          << "no_such_orven_database";
    }
    void refusedConnection()
    {
        QFETCH(bool, needsServer);
        QFETCH(QString, connectionString);
        QFETCH(QString, detail);
        if (needsServer && !m_db)
            QSKIP(kNoServer);
        // Stays empty if the constructor doesn't throw, which fails the case below.
        std::optional<PgError> error;
        try {
            PgConnection refused(connectionString);
        } catch (const PgError &e) {
            error = e;
        }
        QVERIFY(error);
        QVERIFY2(error->text().startsWith(kConnectFailure), qPrintable(error->text()));
        // libpq's own message, naming what failed, stays below the Russian text.
        QVERIFY2(error->text().section('\n', 1).contains(detail), qPrintable(error->text()));
    }

    void lostConnectionIsReported()
    {
        if (!m_db)
            QSKIP(kNoServer);
        // A separate connection, because ending the session of m_db would also lose the
        // search_path that init() set.
        PgConnection lost(serverConnectionString());
        // The server ends this connection's session, as when it is restarted:
        // told once, then the next statement works on a new session.
        std::optional<PgError> error;
        try {
            lost.exec("SELECT pg_terminate_backend(pg_backend_pid())");
        } catch (const PgError &e) {
            error = e;
        }
        QVERIFY(error);
        QVERIFY2(error->text().startsWith("Связь с сервером базы данных прервана.\n"), qPrintable(error->text()));
        // Nothing here reconnects explicitly: the same object has to open the new session by
        // itself.
        PgStatement after(lost, "SELECT 1");
        QVERIFY(after.step());
        QCOMPARE(after.value(0), QVariant(qlonglong(1)));
    }

    // A read-only connection stays read-only on the session it reconnects to.
    void readOnlySurvivesAReconnect()
    {
        if (!m_db)
            QSKIP(kNoServer);
        // Passed as a startup option, the search_path applies to every session opened with this
        // string. A SET would vanish with the first session, and the second INSERT would then fail
        // for an unknown table instead of with 25006.
        const QString inSchema = serverConnectionString() + QStringLiteral(" options='-csearch_path=%1'").arg(m_schema);
        DbConnection reader(inSchema, DbConnection::Access::ReadOnly);
        // Pass 0 writes on the original session and then ends it; pass 1 repeats the INSERT on the
        // session opened in its place.
        for (int session = 0; session < 2; ++session) {
            try {
                reader.exec("INSERT INTO tblProfessions (prfTitle) VALUES ('Сварщик')");
                QFAIL("a read-only connection wrote");
            } catch (const PgError &error) {
                QCOMPARE(error.sqlState(), QString("25006")); // read-only transaction
            }
            if (session == 0) {
                try {
                    // The loss has to be reported here. Otherwise the INSERT of the next pass
                    // would receive it, and its state would not be 25006.
                    reader.exec("SELECT pg_terminate_backend(pg_backend_pid())");
                } catch (const PgError &) {
                    // The end of the first session, told once.
                }
            }
        }
        PgStatement count(*m_db, "SELECT COUNT(*) FROM tblProfessions");
        QVERIFY(count.step());
        QCOMPARE(count.value(0), QVariant(qlonglong(0)));
    }

    // Rows taken one by one as they arrive: the same rows; a statement left
    // early, or refused halfway, leaves the connection free for the next.
    void streamedRows_data()
    {
        QTest::addColumn<int>("rowsRead");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("refused");
        QTest::newRow("every row") << 1000 << "SELECT g FROM generate_series(1, 1000) g" << false;
        QTest::newRow("left after ten") << 10 << "SELECT g FROM generate_series(1, 1000) g" << false;
        // The two quotients cancel out, so each row before the failure yields g: for 499 it is
        // 1000 / 1 + 499 - 1000 / 1 = 499. At g = 500 the divisor is 0, which leaves 499 good
        // rows.
        QTest::newRow("refused halfway") << 499 << "SELECT 1000 / (500 - g) + g - 1000 / (500 - g) "
                                                   "FROM generate_series(1, 1000) g"
                                         << true;
        QTest::newRow("no rows") << 0 << "SELECT g FROM generate_series(1, 0) g" << false;
    }
    void streamedRows()
    {
        if (!m_db)
            QSKIP(kNoServer);
        QFETCH(int, rowsRead);
        QFETCH(QString, sql);
        QFETCH(bool, refused);
        int read = 0;
        bool wasRefused = false;
        try {
            PgStatement rows(*m_db, sql);
            rows.streamRows();
            // The count is tested before step(), so no row beyond rowsRead is asked for; "left
            // after ten" drops the statement with 990 rows unread.
            while (read < rowsRead && rows.step()) {
                ++read;
                // Row n carries the value n, so a lost, repeated or misplaced row shows at once.
                QCOMPARE(rows.integer(0), read);
            }
            // This step reaches g = 500. If the whole result were collected first, the error would
            // come at the first step and read would be 0, not 499.
            if (refused)
                rows.step();
        } catch (const PgError &error) {
            wasRefused = true;
            QCOMPARE(error.sqlState(), QString("22012")); // division by zero
        }
        QCOMPARE(read, rowsRead);
        QCOMPARE(wasRefused, refused);
        // The statement is gone by now, as it lived inside the try block; this query works only if
        // its unread rows no longer occupy the connection.
        QCOMPARE(stored(*m_db, "SELECT 7"), QVariant(qlonglong(7)));
    }

    void boundValuesStayData_data()
    {
        // storedSex is separate from sex because the column reads back as a 64-bit integer
        // whatever type was bound: the text "42" returns as 42.
        QTest::addColumn<QVariant>("lastName");
        QTest::addColumn<QVariant>("sex");
        QTest::addColumn<QVariant>("birthDay");
        QTest::addColumn<QVariant>("storedSex");
        QTest::newRow("quotes and a drop") << QVariant("O'Brien \"Jr\"'; DROP TABLE tblPersons; --") << QVariant(1)
                                           << QVariant(29221.0) << QVariant(1LL);
        QTest::newRow("cyrillic and a fraction of a day")
            << QVariant("Ёлкина-Щукина") << QVariant(2LL) << QVariant(45291.75) << QVariant(2LL);
        QTest::newRow("nulls") << QVariant() << QVariant() << QVariant() << QVariant();
        QTest::newRow("empty text, zero and a day before 1899")
            << QVariant("") << QVariant(0) << QVariant(-1.5) << QVariant(0LL);
        QTest::newRow("a number typed as text") << QVariant("$1") << QVariant("42") << QVariant(1e-9) << QVariant(42LL);
        // 1 << 40 is 1099511627776, far above the 32-bit limit of 2147483647. The sum 0.1 + 0.2 is
        // 0.30000000000000004 as a double, so it needs 17 significant digits when written out.
        QTest::newRow("beyond 32 bits") << QVariant("x") << QVariant(Q_INT64_C(1) << 40) << QVariant(0.1 + 0.2)
                                        << QVariant(Q_INT64_C(1) << 40);
    }
    void boundValuesStayData()
    {
        if (!m_db)
            QSKIP(kNoServer);
        QFETCH(QVariant, lastName);
        QFETCH(QVariant, sex);
        QFETCH(QVariant, birthDay);
        QFETCH(QVariant, storedSex);
        PgStatement insert(*m_db,
                           QStringLiteral("INSERT INTO tblPersons (perLastName, perSex, perBirthDay) "
                                          "VALUES ($1, $2, $3) RETURNING perID"));
        insert.bindAll({lastName, sex, birthDay});
        // No step() comes first: lastInsertedId() runs the insert and takes the key from its
        // RETURNING column.
        const qint64 id = insert.lastInsertedId();

        PgStatement read(*m_db,
                         QStringLiteral("SELECT perLastName, perSex, perBirthDay FROM tblPersons WHERE perID = $1"));
        read.bindAll({id});
        QVERIFY(read.step());
        // toString() would turn a null into an empty string, so null is expected separately; NULL
        // and empty text must stay different.
        QCOMPARE(read.value(0), lastName.isNull() ? QVariant() : QVariant(lastName.toString()));
        QCOMPARE(read.value(1), storedSex);
        QCOMPARE(read.value(2), birthDay);
        QVERIFY(!read.step());
        // The table still exists and holds just this row, so the quoted DROP TABLE was stored as
        // text and not run.
        QCOMPARE(rowCount(*m_db, "tblPersons"), 1LL);
    }

    void returningGivesNewKeysNeverReused()
    {
        if (!m_db)
            QSKIP(kNoServer);
        PgStatement insert(*m_db,
                           QStringLiteral("INSERT INTO tblOrganizations (orgShortName) VALUES ($1) RETURNING orgID"));
        QList<qint64> keys;
        for (const QString name : {"Первая", "Вторая", "Третья"}) {
            // The same statement is bound anew for each name, so every round must insert again and
            // return a fresh key.
            insert.bindAll({name});
            keys << insert.lastInsertedId();
            QCOMPARE(
                stored(*m_db, "SELECT orgShortName FROM tblOrganizations WHERE orgID = $1", {keys.last()}).toString(),
                name);
            // Deletes key 2 while it is the highest. Numbering by the largest remaining key plus
            // one would give 2 again; the third insert has to get 3.
            if (name == "Вторая")
                m_db->exec(QStringLiteral("DELETE FROM tblOrganizations WHERE orgShortName = 'Вторая'"));
        }
        QCOMPARE(keys, (QList<qint64>{1, 2, 3}));
    }

    void transactionKeepsOnlyCommitted_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::addColumn<QString>("secondStatement");
        QTest::addColumn<QString>("refusalState");
        QTest::addColumn<qlonglong>("rowsLeft");
        const QString insert = QStringLiteral("INSERT INTO tblTasks (tskDescription) VALUES ('вторая')");
        QTest::newRow("committed") << true << insert << "" << 2LL;
        QTest::newRow("not committed") << false << insert << "" << 0LL;
        // 42P01 is PostgreSQL's state for an unknown table. The exception skips commit(), so the
        // first insert is undone too and 0 rows remain although commit is true.
        QTest::newRow("refused statement") << true << "INSERT INTO tblNoSuchTable VALUES (1)"
                                           << "42P01" << 0LL;
    }
    void transactionKeepsOnlyCommitted()
    {
        if (!m_db)
            QSKIP(kNoServer);
        QFETCH(bool, commit);
        QFETCH(QString, secondStatement);
        QFETCH(QString, refusalState);
        QFETCH(qlonglong, rowsLeft);
        std::optional<PgError> error;
        try {
            // Leaving the try block without commit(), normally or by an exception, destroys the
            // guard and rolls back before the count below. After a refused statement PostgreSQL
            // rejects everything else in the transaction until that rollback.
            PgTransactionGuard transaction(*m_db);
            m_db->exec(QStringLiteral("INSERT INTO tblTasks (tskDescription) VALUES ('первая')"));
            m_db->exec(secondStatement);
            if (commit)
                transaction.commit();
        } catch (const PgError &e) {
            error = e;
        }
        // An empty state stands for no error, so the rows that expect success also fail on an
        // unexpected refusal.
        QCOMPARE(error ? error->sqlState() : QString(), refusalState);
        if (error)
            QVERIFY2(error->text().startsWith("Сервер базы данных отклонил запрос.\n"), qPrintable(error->text()));
        // The connection is usable again after a rollback.
        QCOMPARE(rowCount(*m_db, "tblTasks"), rowsLeft);
    }
};

// Runs the cases under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPgConnection)
#include "tst_pg_connection.moc"
