// The sessions to the server kept between uses (pgsession.h): one reused
// while nothing else holds it, never two users or two threads on one, an
// open transaction never carried into the next use, a session the server
// ended replaced unseen, and what the catalogue said forgotten when the
// schema changes. Against the server named by ORVEN_PG_TEST.

#include "data/database.h"
#include "data/dataset.h"
#include "data/pgconnection.h"
#include "data/pgschema.h"
#include "pgtestschema.h"
#include "threadedsuite.h"

#include <QTest>

#include <memory>
#include <thread>

namespace {

qint64 backendOf(DbConnection &connection)
{
    DbStatement pid(connection, QStringLiteral("SELECT pg_backend_pid()"));
    return pid.step() ? pid.integer(0) : 0;
}

qint64 backendOf(const QString &address)
{
    DbConnection connection(address);
    return backendOf(connection);
}

qint64 countOf(const QString &address, const QString &table)
{
    DbConnection connection(address);
    DbStatement count(connection, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    return count.step() ? count.integer(0) : -1;
}


} // namespace

class TestPgSessions : public QObject {
    Q_OBJECT

    std::unique_ptr<PgTestSchema> m_schema;

    QString address() const { return m_schema->address(); }

private slots:
    void init()
    {
        if (PgTestSchema::serverAddress().isEmpty())
            QSKIP(PgTestSchema::skipText());
        m_schema = std::make_unique<PgTestSchema>(QStringLiteral("orven_sessions"));
        PgConnection owner(address());
        createSchema(owner);
    }
    void cleanup() { m_schema.reset(); }

    void sessionReusedAfterItsUse()
    {
        const qint64 first = backendOf(address());
        QCOMPARE(backendOf(address()), first);
        // A dataset borrows it for each read.
        TSqlite3Dataset dataset;
        dataset.setFileName(address());
        dataset.setSQL(QStringLiteral("SELECT pg_backend_pid() AS pid"));
        dataset.open();
        QCOMPARE(dataset.fieldByName(QStringLiteral("pid")).asInteger(), first);
        QCOMPARE(backendOf(address()), first);
    }

    void sessionInUseNeverShared()
    {
        DbConnection holder(address());
        QVERIFY(backendOf(holder) != backendOf(address()));
        // The same in another thread: its own session, while this thread's
        // kept one is idle.
        const qint64 here = backendOf(address());
        qint64 there = 0;
        std::thread([&] { there = backendOf(address()); }).join();
        QVERIFY(there != 0);
        QVERIFY(there != here);
    }

    void openTransactionNotCarriedIntoNextUse()
    {
        qint64 pid = 0;
        {
            DbConnection writer(address());
            pid = backendOf(writer);
            writer.exec(QStringLiteral("BEGIN"));
            DbStatement insert(writer, QStringLiteral("INSERT INTO tblProfessions (prfTitle) VALUES ('Сварщик')"));
            insert.run();
        }
        DbConnection next(address());
        QCOMPARE(backendOf(next), pid);
        DbTransaction transaction(next); // would warn of a transaction in progress otherwise
        DbStatement count(next, QStringLiteral("SELECT COUNT(*) FROM tblProfessions"));
        QVERIFY(count.step());
        QCOMPARE(count.integer(0), 0);
    }

    void othersChangesSeenOnAKeptSession()
    {
        QCOMPARE(countOf(address(), QStringLiteral("tblProfessions")), 0);
        PgConnection other(address());
        other.exec(QStringLiteral("INSERT INTO tblProfessions (prfTitle) VALUES ('Токарь')"));
        QCOMPARE(countOf(address(), QStringLiteral("tblProfessions")), 1);
    }

    void sessionEndedByServerReplacedUnseen()
    {
        const qint64 ended = backendOf(address());
        endServerSession(ended);
        qint64 replaced = 0;
        try {
            replaced = backendOf(address());
        } catch (const AppError &error) {
            QFAIL(qPrintable(error.text()));
        }
        QVERIFY(replaced != 0);
        QVERIFY(replaced != ended);
    }

    // The settings go with the login, with those the address names itself
    // (here the schema), and again after a reconnect.
    void settingsKeptAcrossReconnect_data()
    {
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("readOnly");
        QTest::newRow("read-write") << int(DbConnection::Access::ReadWrite) << "off";
        QTest::newRow("read-only") << int(DbConnection::Access::ReadOnly) << "on";
    }
    void settingsKeptAcrossReconnect()
    {
        QFETCH(int, access);
        QFETCH(QString, readOnly);
        DbConnection connection(address(), DbConnection::Access(access));
        const auto settings = [&connection] {
            DbStatement show(connection, QStringLiteral("SELECT current_setting('jit'), "
                                                        "current_setting('default_transaction_read_only'), "
                                                        "(SELECT COUNT(*) FROM tblProfessions)"));
            if (!show.step())
                return QStringList();
            return QStringList{show.value(0).toString(), show.value(1).toString(), show.value(2).toString()};
        };
        const QStringList expected{"off", readOnly, "0"};
        QCOMPARE(settings(), expected);
        const qint64 ended = backendOf(connection);
        endServerSession(ended);
        try {
            settings();
        } catch (const AppError &) {
            // told once that the connection broke
        }
        QCOMPARE(settings(), expected);
        QVERIFY(backendOf(connection) != ended);
    }

    void columnAddedSeenByKeptSession()
    {
        const auto names = [this] {
            DbConnection connection(address());
            QStringList columns;
            for (const DbTableColumn &column : connection.tableColumns(QStringLiteral("tblTasks")))
                columns << column.name;
            return columns;
        };
        QVERIFY(!names().contains(QStringLiteral("tsknewcolumn")));
        {
            DbConnection upgrade(address());
            upgrade.exec(QStringLiteral("ALTER TABLE tblTasks ADD COLUMN tskNewColumn INTEGER"));
        }
        QVERIFY(names().contains(QStringLiteral("tsknewcolumn")));
        // The dataset reads the new column's declared type too.
        TSqlite3Dataset dataset;
        dataset.setFileName(address());
        dataset.execSQL(QStringLiteral("INSERT INTO tblTasks (tskDescription, tskNewColumn) VALUES ('x', 7)"));
        dataset.setSQL(QStringLiteral("SELECT tskNewColumn FROM tblTasks"));
        dataset.open();
        QCOMPARE(dataset.fieldByName(QStringLiteral("tskNewColumn")).value(), QVariant(qlonglong(7)));
    }
};

QTEST_GUILESS_MAIN(TestPgSessions)
#include "tst_pg_sessions.moc"
