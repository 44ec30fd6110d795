// The template database that the build generates holds exactly the tables
// and columns the programs read and write, and every way of making a
// database ends with the same tables: fresh or upgraded from the first
// version, in a file or on the server.

#include "data/database.h"
#include "data/databaseupgrade.h"
#include "data/dataset.h"
#include "data/pgschema.h"
#include "olddatabases.h"
#include "pgtestschema.h"
#include "programfolder.h"

#include <QTest>

#include <memory>

class TestSchema : public QObject {
    Q_OBJECT

    static QStringList columnsOf(TSqlite3Dataset &db, const QString &table, const QString &what)
    {
        // A column name cannot be a bound parameter, so what ("name" or "type") is put into the
        // text while the table is bound. Sorting by cid returns the columns in the order they were
        // declared.
        db.setSQL(QStringLiteral("SELECT %1 FROM pragma_table_info(?1) ORDER BY cid").arg(what), {table});
        db.open();
        QStringList values;
        for (db.first(); !db.eof(); db.next())
            values << db.fieldByName(what).asString();
        return values;
    }

private slots:
    // The lists are exact and ordered: a column added to or moved in the template must change here
    // too, and the key must stay first.
    void tables_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("organizations")
            << "tblOrganizations"
            << QStringList{
                   "orgID",     "orgCurent",           "orgShortName",    "orgLongName",        "orgAddress",
                   "orgPhones", "orgDirectorPosition", "orgDirectorName", "orgResponsPosition", "orgResponsName",
                   "orgInn"};
        QTest::newRow("divisions") << "tblDivisions"
            << QStringList{"divID", "divOrgID", "divParentID", "divTitle", "divRespPerson", "divNote"};
        QTest::newRow("persons") << "tblPersons"
                                 << QStringList{"perID",          "perOrgID",       "perDivisionID",   "perTblNum",
                                                "perLastName",    "perFirstName",   "perMiddleName",   "perSex",
                                                "perBirthDay",    "perHireDay",     "perProfessionID", "perRank",
                                                "perEducation",   "perPhone",       "perAddress",      "perSnils",
                                                "perCitizenship", "perForeignSnils"};
        QTest::newRow("professions") << "tblProfessions" << QStringList{"prfID", "prfCode", "prfTitle", "prfNote"};
        QTest::newRow("licences") << "tblLicences"
            << QStringList{"licID", "licOrgID", "licPersID", "licTypeDoc", "licNumDoc", "licIssuedBy",
                           "licDateIssue", "licDateValid"};
        QTest::newRow("instructions") << "tblInstructions"
                                      << QStringList{"insID",    "insOrgID", "insTitle",          "insPeriod",
                                                     "insNotes", "insKind",  "insRegisterProgram"};
        QTest::newRow("themes") << "tblThemes"
            << QStringList{"thmID", "thmOrgID", "thmInsID", "thmTitle", "thmDescribe", "thmDuration", "thmOrder"};
        QTest::newRow("instruction professions") << "tblInstrProff"
            << QStringList{"inprID", "inprOrg", "inprInstrID", "inprProffID"};
        QTest::newRow("protocols") << "tblProtocols"
            << QStringList{"prtID", "prtOrgID", "prtNum", "prtDate", "prtStatus", "prtInstr", "prtDiv", "prtReason"};
        QTest::newRow("protocol rows") << "tblItemsProtocols"
                                       << QStringList{"itprID",     "itprIDProtocol", "itprIDPerson",
                                                      "itprIDOrg",  "itprComMember",  "itprProf",
                                                      "itprResult", "itprDocument",   "itprRegisterNum"};
        QTest::newRow("tasks") << "tblTasks"
            << QStringList{"tskID", "tskDateReg", "tskDateExpiration", "tskDescription", "tskDone", "tskGroup",
                           "tskResponsible", "tskExecutor", "tskNote"};
    }
    void tables()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        TSqlite3Dataset db;
        db.setFileName(ProgramFolder::buildTemplatePath());
        QCOMPARE(columnsOf(db, table, QStringLiteral("name")), columns);

        // The first column is the autoincrement key; date columns are declared as dates.
        db.setSQL(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"), {table});
        db.open();
        // Searches the stored CREATE TABLE text literally, so the spacing and letter case of the
        // declaration count.
        QVERIFY(db.fieldByName("sql").asString().contains(columns.first() + " INTEGER PRIMARY KEY AUTOINCREMENT"));
        const QStringList names = columnsOf(db, table, QStringLiteral("name"));
        const QStringList types = columnsOf(db, table, QStringLiteral("type"));
        for (int i = 0; i < names.size(); ++i) {
            // Names decide: licDateIssue contains "Date" and perBirthDay ends in "Day", while
            // thmDuration does neither. The comparison works both ways, so a DATE type on any
            // other column fails as well.
            const bool isDate = names[i].contains("Date") || names[i].endsWith("Day");
            QCOMPARE(types[i] == "DATE", isDate);
        }
    }

    void exactlyElevenTables()
    {
        TSqlite3Dataset db;
        db.setFileName(ProgramFolder::buildTemplatePath());
        // The prefix leaves out SQLite's own tables, such as the sqlite_sequence that
        // AUTOINCREMENT creates. The count matches the rows of tables_data, so a new table needs a
        // row there and a new number here.
        db.setSQL("SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'table' AND name LIKE 'tbl%'");
        db.open();
        QCOMPARE(db.fieldByName("n").asInteger(), qint64(11));
    }

    // Only the first column of an index is checked, because a lookup by one column is served by an
    // index that begins with it.
    void indexesForTheLookups_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("leadingColumn");
        QTest::newRow("persons by organization") << "tblPersons" << "perOrgID";
        QTest::newRow("rows by person") << "tblItemsProtocols" << "itprIDPerson";
        QTest::newRow("rows by protocol") << "tblItemsProtocols" << "itprIDProtocol";
        QTest::newRow("protocols by organization") << "tblProtocols" << "prtOrgID";
        QTest::newRow("themes by instruction") << "tblThemes" << "thmInsID";
        QTest::newRow("divisions by organization") << "tblDivisions" << "divOrgID";
        QTest::newRow("licences by person") << "tblLicences" << "licPersID";
        QTest::newRow("results by protocol") << "tblItemsProtocols"
                                             << "itprIDProtocol";
    }
    void indexesForTheLookups()
    {
        QFETCH(QString, table);
        QFETCH(QString, leadingColumn);
        TSqlite3Dataset db;
        db.setFileName(ProgramFolder::buildTemplatePath());
        // For each index of the table the inner query takes the column at position 0; the outer
        // one counts the indexes where that is the wanted column.
        db.setSQL("SELECT COUNT(*) AS n FROM pragma_index_list(?1) AS l "
                  "WHERE (SELECT name FROM pragma_index_info(l.name) WHERE seqno = 0) = ?2",
                  {table, leadingColumn});
        db.open();
        // Several indexes may begin with the same column, so one or more is enough.
        QVERIFY(db.fieldByName("n").asInteger() >= 1);
    }

    // The control table reads a protocol's results and people from one index.
    void coveringIndexForTheControlTable()
    {
        // Catalogue keys are in lower case, table:index for an index, whose value lists its
        // columns in order. The protocol comes first to find the rows; result and person follow so
        // that they can be read from the index alone.
        const OldDatabases::Catalogue catalogue = OldDatabases::catalogueOf(ProgramFolder::buildTemplatePath());
        QCOMPARE(catalogue.value("tblitemsprotocols:idxitemsprotocolresults"),
                 QString("itpridprotocol,itprresult,itpridperson"));
    }

    void everyWayEndsWithTheTemplatesTables_data()
    {
        // The text is also parsed: a "server" prefix asks for a schema on the test server, and the
        // digit after "file" is the user_version to set.
        QTest::addColumn<QString>("made");
        QTest::newRow("fresh on the server") << "server";
        QTest::newRow("file of version 1, user_version 0") << "file 0";
        QTest::newRow("file of version 1, user_version 1") << "file 1";
        QTest::newRow("server of version 1") << "server 1";
    }
    void everyWayEndsWithTheTemplatesTables()
    {
        QFETCH(QString, made);
        const OldDatabases::Catalogue expected = OldDatabases::catalogueOf(ProgramFolder::buildTemplatePath());
        QCOMPARE(expected.value("version"), QString::number(DatabaseUpgrade::currentVersion()));
        // A column's key is table.column and its value the type; this one guards against comparing
        // two empty catalogues.
        QCOMPARE(expected.value("tblpersons.persnils"), QString("text"));

        // The folder starts without a database, since the row itself decides what is created at
        // that path.
        const ProgramFolder folder(ProgramFolder::Database::None);
        // Declared outside the branch so that the schema outlives every later use of its address.
        std::unique_ptr<PgTestSchema> server;
        QString address = folder.databasePath();
        if (made.startsWith("server")) {
            if (PgTestSchema::serverAddress().isEmpty())
                QSKIP(PgTestSchema::skipText());
            server = std::make_unique<PgTestSchema>(QStringLiteral("orven_versions"));
            address = server->address();
        }
        if (made == "server") {
            // The connection closes at the end of this branch, before the catalogue is read
            // through the address.
            DbConnection db(address);
            db.exec(pgSchemaSql());
        } else if (made == "server 1") {
            OldDatabases::makeVersionOneServer(address);
        } else {
            // The last character gives the number, so "file 0" creates a version 1 file whose
            // user_version is 0.
            OldDatabases::makeVersionOneFile(address, made.back().digitValue());
        }
        // An old database must differ from the template before the upgrade, or equality afterwards
        // would prove nothing. The fresh server schema skips this, being current from the start.
        if (made != "server") {
            QVERIFY(OldDatabases::catalogueOf(address) != expected);
            QCOMPARE(DatabaseUpgrade::bringToCurrentVersion(address, QDateTime::currentDateTime()).outcome,
                     DatabaseUpgrade::Result::Outcome::Upgraded);
        }
        const OldDatabases::Catalogue actual = OldDatabases::catalogueOf(address);
        QStringList drift;
        // Only the keys of this union matter. It makes the loop visit names found on either side,
        // so an extra table is caught as well as a missing one, which reads as "absent".
        OldDatabases::Catalogue both = expected;
        both.insert(actual);
        for (const QString &name : both.keys()) {
            const QString want = expected.value(name, QStringLiteral("absent"));
            const QString got = actual.value(name, QStringLiteral("absent"));
            if (want != got)
                drift << QStringLiteral("%1: %2 in the template, %3 here").arg(name, want, got);
        }
        // Differences are gathered first, so one failure lists them all and not just the first.
        QVERIFY2(drift.isEmpty(), qPrintable(drift.join(QStringLiteral("; "))));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
