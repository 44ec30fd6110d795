// Statements prepared once per session on the server (pgconnection.h): a
// statement run again goes by its name, streamed or not; a statement the
// server refuses leaves the session usable; a replaced session and changed
// columns never fail a read. Against the server named by ORVEN_PG_TEST.

#include "data/database.h"
#include "data/pgconnection.h"
#include "data/pgschema.h"
#include "pgtestschema.h"

#include <QTest>

#include <memory>

namespace {

// The ?1 form is the program's own; the session's list of prepared statements shows it as $1, the
// form preparedCount() is given.
const QString kTitleById = QStringLiteral("SELECT prfTitle FROM tblProfessions WHERE prfID = ?1");
const QString kTitles = QStringLiteral("SELECT prfTitle FROM tblProfessions ORDER BY prfID");
const QString kAllTasks = QStringLiteral("SELECT * FROM tblTasks");

// How many statements of that text (in the server's $1 form) the session has prepared.
qint64 preparedCount(DbConnection &connection, const QString &serverText)
{
    // The view pg_prepared_statements shows the asking session's statements and no others, so the
    // count has to run on the connection under test.
    DbStatement count(connection, QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement = ?1"));
    count.bindAll({serverText});
    // With no row the result is -1, which no real count can equal.
    return count.step() ? count.integer(0) : -1;
}

qint64 backendOf(DbConnection &connection)
{
    DbStatement pid(connection, QStringLiteral("SELECT pg_backend_pid()"));
    // No server process has the id 0, so 0 stands for an answer that did not come.
    return pid.step() ? pid.integer(0) : 0;
}

QString titleOf(DbConnection &connection, qint64 id, bool streamed)
{
    DbStatement title(connection, kTitleById);
    // Streaming is asked for before the values are bound and the first step runs the statement.
    if (streamed)
        title.streamRows();
    title.bindAll({id});
    // One step is taken and the statement is then destroyed, so a streamed read ends here without
    // its end having been reached. An unknown id gives an empty string.
    return title.step() ? title.value(0).toString() : QString();
}

QStringList titles(DbConnection &connection)
{
    DbStatement statement(connection, kTitles);
    statement.streamRows();
    QStringList read;
    // Unlike titleOf(), this reads the stream to its end.
    while (statement.step())
        read << statement.value(0).toString();
    return read;
}

int columnCountOfTasks(DbConnection &connection)
{
    DbStatement tasks(connection, kAllTasks);
    // The result of the step is ignored: the number of columns is known even when the table has no
    // rows.
    tasks.step();
    return tasks.columnCount();
}

} // namespace

// Each test gets a schema of its own with three professions, and reads it through DbConnection as
// the program does.
class TestPgPrepared : public QObject {
    Q_OBJECT

    std::unique_ptr<PgTestSchema> m_schema;

    QString address() const { return m_schema->address(); }

private slots:
    void init()
    {
        // On a skip m_schema stays null, and cleanup() may reset it all the same.
        if (PgTestSchema::serverAddress().isEmpty())
            QSKIP(PgTestSchema::skipText());
        m_schema = std::make_unique<PgTestSchema>(QStringLiteral("orven_prepared"));
        PgConnection owner(address());
        createSchema(owner);
        // The ids are written out because the tests ask for titles by them and expect the order 1,
        // 2, 3.
        owner.exec(QStringLiteral("INSERT INTO tblProfessions (prfID, prfTitle) VALUES (1, 'Токарь'), (2, 'Сварщик'), "
                                  "(3, 'Маляр')"));
    }
    void cleanup() { m_schema.reset(); }

    void statementRunAgainPreparedOnce_data()
    {
        QTest::addColumn<bool>("streamed");
        QTest::newRow("whole result") << false;
        QTest::newRow("rows streamed") << true;
    }
    void statementRunAgainPreparedOnce()
    {
        QFETCH(bool, streamed);
        // This must equal kTitleById character for character apart from $1, or the count would be
        // 0.
        const QString serverText = QStringLiteral("SELECT prfTitle FROM tblProfessions WHERE prfID = $1");
        {
            // The inner block ends the connection, which leaves its session free for the next one
            // to the same address.
            DbConnection connection(address());
            QCOMPARE(titleOf(connection, 1, streamed), QStringLiteral("Токарь"));
            QCOMPARE(titleOf(connection, 2, streamed), QStringLiteral("Сварщик"));
            QCOMPARE(preparedCount(connection, serverText), 1);
        }
        // The next use of the kept session runs it by the same name.
        DbConnection again(address());
        QCOMPARE(titleOf(again, 3, streamed), QStringLiteral("Маляр"));
        // A 2 here would mean the kept session had prepared the same text a second time.
        QCOMPARE(preparedCount(again, serverText), 1);
    }

    void streamLeftUnreadFreesTheSession()
    {
        DbConnection connection(address());
        {
            DbStatement first(connection, kTitles);
            first.streamRows();
            // One of three rows is read, so two are still to come when the statement is destroyed.
            QVERIFY(first.step());
            QCOMPARE(first.value(0).toString(), QStringLiteral("Токарь"));
        }
        QCOMPARE(titleOf(connection, 2, false), QStringLiteral("Сварщик"));
        QCOMPARE(titles(connection), QStringList({"Токарь", "Сварщик", "Маляр"}));
    }

    void refusedStatementLeavesSessionUsable()
    {
        DbConnection connection(address());
        // The second run shows that the refused text was not remembered as prepared: it must be
        // refused for the same reason again.
        for (int run = 0; run < 2; ++run) {
            try {
                DbStatement refused(connection, QStringLiteral("SELECT nosuchcolumn FROM tblProfessions"));
                refused.step();
                QFAIL("the server ran a statement naming a column it has not");
            } catch (const AppError &error) {
                QVERIFY2(error.text().contains(QStringLiteral("nosuchcolumn")), qPrintable(error.text()));
            }
        }
        QCOMPARE(titleOf(connection, 1, false), QStringLiteral("Токарь"));
    }

    // Texts made anew each time (a number written into them) stop being
    // prepared at 500, so they never fill the server's memory.
    void changingTextsPreparedUpToAKeptNumber()
    {
        DbConnection connection(address());
        for (int number = 1; number <= 600; ++number) {
            DbStatement statement(connection, QStringLiteral("SELECT %1 AS changingtext").arg(number));
            QVERIFY(statement.step());
            // The value is checked past the 500th text too, where statements run without being
            // prepared.
            QCOMPARE(statement.integer(0), number);
        }
        // This statement does not count itself: its own text ends in a quote, not in changingtext.
        DbStatement count(connection, QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements "
                                                     "WHERE statement LIKE '%changingtext'"));
        QVERIFY(count.step());
        // The lower bound leaves room for other statements the session may have prepared.
        QVERIFY(count.integer(0) > 400);
        QVERIFY(count.integer(0) <= 500);
    }

    void readAfterSessionEndedByServer_data()
    {
        QTest::addColumn<bool>("keptSession");
        QTest::newRow("kept session replaced") << true;
        QTest::newRow("connection reconnected") << false;
    }
    void readAfterSessionEndedByServer()
    {
        QFETCH(bool, keptSession);
        if (keptSession) {
            qint64 ended = 0;
            {
                DbConnection connection(address());
                QCOMPARE(titles(connection).size(), 3);
                // The process id is taken after the read, so the session that ends is one with a
                // prepared statement.
                ended = backendOf(connection);
            }
            endServerSession(ended);
            DbConnection next(address());
            QCOMPARE(titles(next).size(), 3);
            return;
        }
        // A connection held across the end is told once, by a statement it
        // was preparing, then connects again.
        DbConnection connection(address());
        QCOMPARE(titles(connection).size(), 3);
        const qint64 ended = backendOf(connection);
        endServerSession(ended);
        // Only kTitles has been prepared here, so kTitleById is new to the session and meets the
        // break while being prepared.
        QVERIFY_THROWS_EXCEPTION(AppError, titleOf(connection, 1, true));
        // The name given to kTitles died with the old session, so the text has to be prepared anew
        // on the new one.
        QCOMPARE(titles(connection).size(), 3);
        QCOMPARE(titleOf(connection, 1, true), QStringLiteral("Токарь"));
        QVERIFY(backendOf(connection) != ended);
    }

    void readAfterColumnsChanged_data()
    {
        QTest::addColumn<bool>("byThisProgram");
        QTest::newRow("by another program, outside a transaction") << false;
        QTest::newRow("by this program, within its transaction") << true;
    }
    void readAfterColumnsChanged()
    {
        QFETCH(bool, byThisProgram);
        DbConnection connection(address());
        // This first read prepares SELECT * with the old columns. PostgreSQL refuses to run such a
        // statement by name once its result columns differ.
        const int before = columnCountOfTasks(connection);
        if (byThisProgram) {
            DbTransaction transaction(connection);
            connection.exec(QStringLiteral("ALTER TABLE tblTasks ADD COLUMN tskUpgraded INTEGER"));
            // Inside a transaction a refusal could not be mended by trying again, since PostgreSQL
            // rejects further commands until a rollback.
            QCOMPARE(columnCountOfTasks(connection), before + 1);
            transaction.commit();
        } else {
            // The change comes over a second connection, so the one under test is not told of it.
            PgConnection(address()).exec(QStringLiteral("ALTER TABLE tblTasks ADD COLUMN tskUpgraded INTEGER"));
        }
        QCOMPARE(columnCountOfTasks(connection), before + 1);
    }
};

QTEST_GUILESS_MAIN(TestPgPrepared)
#include "tst_pg_prepared.moc"
