// Opening a database of another version: an older file is upgraded in place
// after a safety copy equal to the old file, with every row kept; a failed
// step leaves it byte for byte as it was; a newer one is only read. On the
// server two programs connecting at once upgrade it once.

#include "data/apperror.h"
#include "data/database.h"
#include "data/databaseupgrade.h"
#include "data/schemadescription.h"
#include "olddatabases.h"
#include "pgtestschema.h"
#include "programfolder.h"
#include "testdatabases.h"
#include "threadedsuite.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <array>
#include <memory>

namespace {

using Outcome = DatabaseUpgrade::Result::Outcome;

// Fixed moment handed to every upgrade here, so the name of the safety copy is known beforehand.
const QDateTime kNow(QDate(2026, 3, 14), QTime(9, 30, 5));
// The same moment as kNow in the form the copy's name carries: 14 March 2026, 09:30:05 gives
// 20260314-093005. Change both together, or the expected path no longer matches.
const QString kStamp = QStringLiteral("20260314-093005");

// A file that cannot be opened reads as empty, so a missing safety copy shows up as a difference
// from the old file's bytes.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A few rows in the first version's columns, among them the tables a step
// adds columns to.
void fillVersionOne(const QString &address)
{
    // Parents go in before the rows that point to them: organization 1 first, then person 7 and
    // protocol 5 in it, then item 9 that joins the two. The ids are written out so that these
    // references hold on both drivers.
    for (const char *sql :
         {"INSERT INTO tblOrganizations (orgID, orgShortName) VALUES (1, 'ООО «Ромашка»')",
          "INSERT INTO tblPersons (perID, perOrgID, perLastName, perBirthDay) VALUES (7, 1, 'Иванов', 30000)",
          "INSERT INTO tblInstructions (insID, insOrgID, insTitle, insPeriod) VALUES (3, 1, 'Вводный', 12)",
          "INSERT INTO tblProtocols (prtID, prtOrgID, prtNum, prtDate) VALUES (5, 1, '1-П', 46000)",
          "INSERT INTO tblItemsProtocols (itprID, itprIDProtocol, itprIDPerson, itprResult) VALUES (9, 5, 7, 'Сдано')",
          "INSERT INTO tblTasks (tskID, tskDescription) VALUES (2, 'Проверить журнал')"})
        TestDatabase::execAt(address, QString::fromUtf8(sql));
}

// Every row of the first version's tables in their columns, which an upgrade
// must keep as they are.
QStringList versionOneRows(const QString &address)
{
    // The column names come from the first version's SQL and not from the opened database. The
    // same query therefore runs before and after an upgrade, and added columns cannot make the two
    // lists differ.
    const SchemaDescription versionOne(OldDatabases::versionOneSql());
    QStringList rows;
    for (const SchemaTable &table : versionOne.tables()) {
        QStringList columns;
        for (const SchemaColumn &column : table.columns)
            columns << column.name;
        // The table's name goes ahead of its rows, so a row that turned up under another table
        // would change the list. Sorting by the first column keeps the order independent of how
        // the database stores the rows.
        rows << table.name
             << TestDatabase::rowsAt(
                    address,
                    QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(columns.join(QLatin1String(", ")), table.name));
    }
    return rows;
}

// The columns the second version added, which old rows leave empty.
QStringList filledNewColumns(const QString &address)
{
    // Adds up four counts into one row with one number, so "0" means that no old row got a value.
    // A person with two of the new columns filled counts once, because the conditions are joined
    // by OR.
    return TestDatabase::rowsAt(
        address,
        "SELECT (SELECT COUNT(*) FROM tblPersons WHERE perSnils IS NOT NULL OR perCitizenship IS NOT NULL "
        "OR perForeignSnils IS NOT NULL) + (SELECT COUNT(*) FROM tblOrganizations WHERE orgInn IS NOT NULL) "
        "+ (SELECT COUNT(*) FROM tblInstructions WHERE insKind IS NOT NULL OR insRegisterProgram IS NOT NULL) "
        "+ (SELECT COUNT(*) FROM tblItemsProtocols WHERE itprRegisterNum IS NOT NULL)");
}

// Two programs connecting at once, each on a thread of its own.
std::array<DatabaseUpgrade::Result, 2> connectTwiceAtOnce(const QString &address)
{
    // Each thread writes only its own element, so no lock is needed.
    std::array<DatabaseUpgrade::Result, 2> results;
    std::array<std::unique_ptr<QThread>, 2> programs;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        // The reference is bound to the element while i still has this value; capturing i itself
        // by reference would let the thread read it after the loop has moved on.
        programs[i].reset(QThread::create(
            [&address, &result = results[i]] { result = DatabaseUpgrade::bringToCurrentVersion(address, kNow); }));
        programs[i]->start();
    }
    // Both are started before either is waited for, otherwise the second would connect only after
    // the first had finished. The wait must come before the return, as the threads hold references
    // to results and to address.
    for (const auto &program : programs)
        program->wait();
    return results;
}

// Tells whether the database takes changes by trying one. A success leaves a new task behind, so
// compare the old rows before calling this where a write is expected to succeed.
bool writes(const QString &address)
{
    try {
        TestDatabase::execAt(address, "INSERT INTO tblTasks (tskDescription) VALUES ('новая')");
        return true;
    } catch (const AppError &) {
        // Only an AppError counts as a refusal; another kind of exception passes on to the test.
        return false;
    }
}

// Names of the files only, without their folder. A backups folder that was never made gives an
// empty list too, so comparing with an empty list covers both cases.
QStringList backups(const ProgramFolder &folder)
{
    return QDir(folder.filePath("database/backups")).entryList(QDir::Files);
}

// A database of the first version in a file or on the test server.
class OldDatabase {
public:
    // Makes the database and fills it, so a test starts with rows already in place. userVersion
    // matters for a file only; the server branch does not use it.
    explicit OldDatabase(const QString &driver, int userVersion = 0) : m_folder(ProgramFolder::Database::None)
    {
        if (driver == QLatin1String("postgresql")) {
            m_server = std::make_unique<PgTestSchema>(QStringLiteral("orven_upgrade"));
            m_address = m_server->address();
            OldDatabases::makeVersionOneServer(m_address);
        } else {
            // The program folder is made without a database of its own, and the first version's
            // file is put at the path where the folder expects one.
            m_address = m_folder.databasePath();
            OldDatabases::makeVersionOneFile(m_address, userVersion);
        }
        fillVersionOne(m_address);
    }

    QString address() const { return m_address; }
    const ProgramFolder &folder() const { return m_folder; }
    bool onServer() const { return m_server != nullptr; }

private:
    // Made for the server as well, so that a test can check that no backup file appeared there.
    ProgramFolder m_folder;
    // Null for a file database, which is what onServer() goes by. It is held here so that the
    // schema lasts as long as the object.
    std::unique_ptr<PgTestSchema> m_server;
    QString m_address;
};

} // namespace

// Each test makes a database of its own, so none depends on what another left or on the order they
// run in.
class TestDatabaseUpgrade : public QObject {
    Q_OBJECT

private slots:
    // Both numbers stand for the same first version of the tables: a file with 0 must be upgraded
    // just like one with 1.
    void olderFileUpgradedInPlace_data()
    {
        QTest::addColumn<int>("userVersion");
        QTest::newRow("made before versions were counted") << 0;
        QTest::newRow("version 1 written") << 1;
    }
    void olderFileUpgradedInPlace()
    {
        QFETCH(int, userVersion);
        const OldDatabase db("sqlite", userVersion);
        // The bytes and the rows are taken before the upgrade, as the file is changed in place and
        // the old state can be had afterwards only from the copy.
        const QByteArray before = readAll(db.address());
        const QStringList rows = versionOneRows(db.address());

        const DatabaseUpgrade::Result result = DatabaseUpgrade::bringToCurrentVersion(db.address(), kNow);
        QCOMPARE(result.outcome, Outcome::Upgraded);
        // With kStamp the name comes out as orven.db.20260314-093005.bak.
        const QString copy = db.folder().filePath("database/backups/orven.db." + kStamp + ".bak");
        QCOMPARE(result.safetyCopy, copy);
        QCOMPARE(result.message(),
                 "База данных обновлена до версии 2; копия прежней: " + QDir::toNativeSeparators(copy));
        QCOMPARE(readAll(copy), before);
        // The structure is measured against the template database of the build, so an upgraded
        // file must end up with the same catalogue as a freshly made one.
        QCOMPARE(OldDatabases::catalogueOf(db.address()),
                 OldDatabases::catalogueOf(ProgramFolder::buildTemplatePath()));
        QCOMPARE(versionOneRows(db.address()), rows);
        QCOMPARE(filledNewColumns(db.address()), QStringList{"0"});
        // Comes after the row comparison because it adds a task of its own.
        QVERIFY(writes(db.address()));

        // Opened again, there is nothing more to do or to say.
        const DatabaseUpgrade::Result again = DatabaseUpgrade::bringToCurrentVersion(db.address(), kNow);
        QCOMPARE(again.outcome, Outcome::Current);
        QCOMPARE(again.message(), QString());
        QCOMPARE(backups(db.folder()), QStringList{QFileInfo(copy).fileName()});
    }

    // A column of a step's name given by hand makes the last statement of
    // the step fail, after the others ran.
    void failedStepLeavesTheDatabaseAsItWas_data() { TestDatabase::addDriverRows(); }
    void failedStepLeavesTheDatabaseAsItWas()
    {
        QFETCH(QString, driver);
        if (!TestDatabase::available(driver))
            QSKIP(TestDatabase::skipText());
        const OldDatabase db(driver);
        // Done before the bytes, catalogue and rows are recorded, so the column added by hand
        // belongs to the state that must survive the failure.
        TestDatabase::execAt(db.address(), "ALTER TABLE tblItemsProtocols ADD COLUMN itprRegisterNum TEXT");
        // The server has no file to compare byte for byte; there the catalogue and the rows alone
        // show that nothing changed.
        const QByteArray before = db.onServer() ? QByteArray() : readAll(db.address());
        const OldDatabases::Catalogue catalogue = OldDatabases::catalogueOf(db.address());
        const QStringList rows = versionOneRows(db.address());

        const DatabaseUpgrade::Result result = DatabaseUpgrade::bringToCurrentVersion(db.address(), kNow);
        QCOMPARE(result.outcome, Outcome::Failed);
        // Only the beginning and the end of the message are fixed. The reason between them may
        // differ between SQLite and PostgreSQL.
        QVERIFY2(result.message().startsWith("Базу данных не удалось обновить до версии 2: "),
                 qPrintable(result.message()));
        QVERIFY2(result.message().endsWith("\nБаза данных не изменена и открыта только для просмотра: "
                                           "изменения не сохраняются."),
                 qPrintable(result.message()));
        // The refused write comes before the comparisons below, so they also show that the attempt
        // itself changed nothing.
        QVERIFY(!writes(db.address()));
        if (!db.onServer())
            QCOMPARE(readAll(db.address()), before);
        QCOMPARE(OldDatabases::catalogueOf(db.address()), catalogue);
        QCOMPARE(versionOneRows(db.address()), rows);
        // A failed upgrade leaves no safety copy lying about, since the database itself is still
        // the old one.
        QCOMPARE(backups(db.folder()), QStringList());
    }

    void newerDatabaseOnlyRead_data() { TestDatabase::addDriverRows(); }
    void newerDatabaseOnlyRead()
    {
        QFETCH(QString, driver);
        if (!TestDatabase::available(driver))
            QSKIP(TestDatabase::skipText());
        const TestDatabase db(driver);
        // The version is raised to 3, one above the 2 this program knows. SQLite keeps the number
        // in the file's user_version, the server in a table, so each driver needs its own
        // statement.
        if (driver == "sqlite")
            db.exec("PRAGMA user_version = 3");
        else
            db.exec("UPDATE orvenSchemaVersion SET version = 3");
        const QStringList tasks = db.rows("SELECT * FROM tblTasks");
        // Read after the version was raised, so the new number is part of the bytes that must
        // stay.
        const QByteArray before = driver == "sqlite" ? readAll(db.address()) : QByteArray();

        const DatabaseUpgrade::Result result = DatabaseUpgrade::bringToCurrentVersion(db.address(), kNow);
        QCOMPARE(result.outcome, Outcome::Newer);
        QCOMPARE(result.message(),
                 QString("База данных версии 3 сделана более новой программой, эта программа знает "
                         "версии до 2. База данных открыта только для просмотра: изменения не "
                         "сохраняются."));
        QVERIFY(!writes(db.address()));
        QCOMPARE(db.rows("SELECT * FROM tblTasks"), tasks);
        if (driver == "sqlite")
            QCOMPARE(readAll(db.address()), before);
        QCOMPARE(backups(db.folder()), QStringList());
    }

    // The second program waits for the first's upgrade and finds the
    // database current; neither fails on the other's columns.
    void twoProgramsUpgradeTheServerOnce()
    {
        if (!TestDatabase::available("postgresql"))
            QSKIP(TestDatabase::skipText());
        const OldDatabase db("postgresql");
        const QStringList rows = versionOneRows(db.address());
        const auto [one, other] = connectTwiceAtOnce(db.address());

        // Either thread may win, so the outcomes are sorted before the comparison. The expected
        // list relies on Current coming before Upgraded in the enum.
        QList<Outcome> outcomes{one.outcome, other.outcome};
        std::sort(outcomes.begin(), outcomes.end());
        QCOMPARE(outcomes, (QList<Outcome>{Outcome::Current, Outcome::Upgraded}));
        // The message about the upgrade belongs to whichever program did it, so that result is
        // picked out first.
        const DatabaseUpgrade::Result &upgraded = one.outcome == Outcome::Upgraded ? one : other;
        QCOMPARE(upgraded.message(),
                 QString("База данных обновлена до версии 2; копия прежней не делается: базу "
                         "данных на сервере PostgreSQL сохраняют средства самого сервера "
                         "(pg_dump)."));
        QCOMPARE(OldDatabases::catalogueOf(db.address()),
                 OldDatabases::catalogueOf(ProgramFolder::buildTemplatePath()));
        QCOMPARE(versionOneRows(db.address()), rows);
        QCOMPARE(filledNewColumns(db.address()), QStringList{"0"});
        QVERIFY(writes(db.address()));
        QCOMPARE(backups(db.folder()), QStringList());
    }

    // Two programs that find an empty server make its tables once.
    void twoProgramsMakeTheServersTablesOnce()
    {
        if (!TestDatabase::available("postgresql"))
            QSKIP(TestDatabase::skipText());
        const PgTestSchema server(QStringLiteral("orven_empty"));
        // Making the tables on an empty server is not reported as an upgrade: both programs get
        // Current, whichever of them made the tables.
        const auto [one, other] = connectTwiceAtOnce(server.address());
        QCOMPARE(one.outcome, Outcome::Current);
        QCOMPARE(other.outcome, Outcome::Current);
        QCOMPARE(OldDatabases::catalogueOf(server.address()),
                 OldDatabases::catalogueOf(ProgramFolder::buildTemplatePath()));
    }
};

// A main without a GUI application is enough, as no window is opened here.
QTEST_GUILESS_MAIN(TestDatabaseUpgrade)
#include "tst_database_upgrade.moc"
