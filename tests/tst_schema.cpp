// The template database that the build generates holds exactly the tables
// and columns the programs read and write.

#include "data/dataset.h"
#include "programfolder.h"

#include <QTest>

// Each test opens its own dataset on the built template, so none depends on what another has read.
// The expectations sit in the data functions: a change to the template's tables or lookup indexes
// needs a matching change there.
class TestSchema : public QObject {
    Q_OBJECT

    static QStringList columnsOf(TSqlite3Dataset &db, const QString &table, const QString &what)
    {
        // The column name is put in by arg because a bound parameter cannot stand for an
        // identifier, while the table name is an ordinary value and is bound. Ordering by cid
        // gives declaration order, so the comparison with the expected list also notices moved
        // columns.
        db.setSQL(QStringLiteral("SELECT %1 FROM pragma_table_info(?1) ORDER BY cid").arg(what), {table});
        db.open();
        QStringList values;
        for (db.first(); !db.eof(); db.next())
            values << db.fieldByName(what).asString();
        return values;
    }

private slots:
    // Each row lists a table's columns completely and in declaration order, key first; tables()
    // takes columns.first() as the name of the key.
    void tables_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("organizations") << "tblOrganizations"
            << QStringList{"orgID", "orgCurent", "orgShortName", "orgLongName", "orgAddress", "orgPhones",
                           "orgDirectorPosition", "orgDirectorName", "orgResponsPosition", "orgResponsName"};
        QTest::newRow("divisions") << "tblDivisions"
            << QStringList{"divID", "divOrgID", "divParentID", "divTitle", "divRespPerson", "divNote"};
        QTest::newRow("persons") << "tblPersons"
            << QStringList{"perID", "perOrgID", "perDivisionID", "perTblNum", "perLastName", "perFirstName",
                           "perMiddleName", "perSex", "perBirthDay", "perHireDay", "perProfessionID", "perRank",
                           "perEducation", "perPhone", "perAddress"};
        QTest::newRow("professions") << "tblProfessions" << QStringList{"prfID", "prfCode", "prfTitle", "prfNote"};
        QTest::newRow("licences") << "tblLicences"
            << QStringList{"licID", "licOrgID", "licPersID", "licTypeDoc", "licNumDoc", "licIssuedBy",
                           "licDateIssue", "licDateValid"};
        QTest::newRow("instructions") << "tblInstructions"
            << QStringList{"insID", "insOrgID", "insTitle", "insPeriod", "insNotes"};
        QTest::newRow("themes") << "tblThemes"
            << QStringList{"thmID", "thmOrgID", "thmInsID", "thmTitle", "thmDescribe", "thmDuration", "thmOrder"};
        QTest::newRow("instruction professions") << "tblInstrProff"
            << QStringList{"inprID", "inprOrg", "inprInstrID", "inprProffID"};
        QTest::newRow("protocols") << "tblProtocols"
            << QStringList{"prtID", "prtOrgID", "prtNum", "prtDate", "prtStatus", "prtInstr", "prtDiv", "prtReason"};
        QTest::newRow("protocol rows") << "tblItemsProtocols"
            << QStringList{"itprID", "itprIDProtocol", "itprIDPerson", "itprIDOrg", "itprComMember", "itprProf",
                           "itprResult", "itprDocument"};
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
        // The match is against the CREATE TABLE text that SQLite stores as written, so case and
        // single spaces count: for tblTasks it looks for "tskID INTEGER PRIMARY KEY
        // AUTOINCREMENT".
        QVERIFY(db.fieldByName("sql").asString().contains(columns.first() + " INTEGER PRIMARY KEY AUTOINCREMENT"));
        // Names and types are read in the same cid order, so index i means the same column in both
        // lists.
        const QStringList names = columnsOf(db, table, QStringLiteral("name"));
        const QStringList types = columnsOf(db, table, QStringLiteral("type"));
        for (int i = 0; i < names.size(); ++i) {
            // The test is case-sensitive: tskDateReg matches by "Date", perBirthDay by its ending
            // "Day".
            const bool isDate = names[i].contains("Date") || names[i].endsWith("Day");
            // This works both ways: a date column of another type fails, and so does a DATE column
            // whose name does not look like one.
            QCOMPARE(types[i] == "DATE", isDate);
        }
    }

    // Catches a table added to the template without a row in tables_data(), which has one row for
    // each of the eleven.
    void exactlyElevenTables()
    {
        TSqlite3Dataset db;
        db.setFileName(ProgramFolder::buildTemplatePath());
        // The prefix keeps out SQLite's own tables, such as the sqlite_sequence that AUTOINCREMENT
        // brings with it.
        db.setSQL("SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'table' AND name LIKE 'tbl%'");
        db.open();
        QCOMPARE(db.fieldByName("n").asInteger(), qint64(11));
    }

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
    }
    void indexesForTheLookups()
    {
        QFETCH(QString, table);
        QFETCH(QString, leadingColumn);
        TSqlite3Dataset db;
        db.setFileName(ProgramFolder::buildTemplatePath());
        // The outer query walks the table's indexes and the inner one fetches the column at
        // position 0 of each. An index that holds the column only further along does not count.
        db.setSQL("SELECT COUNT(*) AS n FROM pragma_index_list(?1) AS l "
                  "WHERE (SELECT name FROM pragma_index_info(l.name) WHERE seqno = 0) = ?2",
                  {table, leadingColumn});
        db.open();
        // One index is enough, and it may cover more columns after the leading one.
        QVERIFY(db.fieldByName("n").asInteger() >= 1);
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
