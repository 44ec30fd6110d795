// The data layer, the stores, the control table, the imports and the copy
// between databases, each run on both drivers: the SQLite file and a
// PostgreSQL schema holding the same rows. The PostgreSQL cases need the
// test server named by ORVEN_PG_TEST and are skipped without it.

#include "control/controltable.h"
#include "control/messagelist.h"
#include "control/trainingcard.h"
#include "controldata.h"
#include "data/apperror.h"
#include "data/conventions.h"
#include "data/database.h"
#include "data/databasecopy.h"
#include "data/dataset.h"
#include "data/datasetaction.h"
#include "historyimport.h"
#include "organizations/tasklist.h"
#include "percellcontrol.h"
#include "pgtestschema.h"
#include "protocols/briefingjournal.h"
#include "protocols/protocolfilter.h"
#include "protocols/protocolstore.h"
#include "staffimport.h"
#include "structure/divisiontree.h"
#include "structure/personrecord.h"
#include "testdatabases.h"

#include <QTest>

using namespace Orven02;

namespace {

// A fixed day instead of the real one, so due dates and messages come out the same whenever the
// tests run.
const QDate kToday(2022, 6, 15);
const QDateTime kNow(kToday, QTime(10, 0));

// Date columns hold day numbers, so dates written with plain SQL have to be turned into one first.
QVariant day(int year, int month, int dayOfMonth)
{
    return Conventions::dayNumberFromDate(QDate(year, month, dayOfMonth));
}

// Tasks: description, group, done, responsible, note, deadline.
void addTasks(const QString &file, const QList<QVariantList> &tasks)
{
    for (const QVariantList &task : tasks)
        TestDatabase::execAt(
            file,
            "INSERT INTO tblTasks (tskDescription, tskGroup, tskDone, tskResponsible, tskNote, tskDateExpiration) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
            task);
}

// Made when first asked: the day numbers need the program's calendar, not
// ready while static objects are made.
const QList<QVariantList> &tasks()
{
    // The rows get the keys 1 to 4 in this order. Two groups differ only in case, one task has
    // neither group nor deadline, and two notes contain question marks that could be taken for
    // placeholders. The expected lists below depend on these details.
    static const QList<QVariantList> rows{
        {"один", "А", 1, "Б", "что?", day(2024, 1, 20)},
        {"два", QVariant(), 0, "А", QVariant(), QVariant()},
        {"три", "А", 0, QVariant(), "?1", day(2024, 1, 10)},
        {"четыре", "а", 0, QVariant(), QVariant(), day(2024, 1, 15)},
    };
    return rows;
}

// Takes just a file path, the shape in which the test database expects its filling function.
void fillTasks(const QString &file)
{
    addTasks(file, tasks());
}

// Appends a task through the dataset and gives the key the database gave it.
qint64 appendTask(const QString &address, const QString &description)
{
    // Only the table is named and no query is set, so the dataset opens on the table itself.
    TSqlite3Dataset ds;
    ds.setFileName(address);
    ds.setTableName("tblTasks");
    ds.open();
    ds.append();
    ds.fieldByName("tskDescription").setAsString(description);
    ds.post();
    ds.applyUpdates();
    // The database gives the key during applyUpdates(), so it can be read only after that; the
    // dataset still stands on the new row.
    return ds.fieldByName("tskID").asInteger();
}

// The NUL stands between two words, so there is text on both sides of it.
const QString kTextWithNul = QStringLiteral("до") + QChar(0) + QStringLiteral("после");

// Every text of a grid, row by row.
QStringList cellTexts(const GridCells &grid)
{
    // text() takes the column first and the row second, while the loops go row by row.
    QStringList texts;
    for (int row = 0; row < grid.rows(); ++row)
        for (int col = 0; col < grid.cols(); ++col)
            texts << grid.text(col, row);
    return texts;
}

QStringList messageTexts(const SystemMessageList &list)
{
    // One line for each message: kind as a number, person's key, text. Comparing such lists also
    // compares the order of the messages.
    QStringList texts;
    for (qsizetype i = 0; i < list.size(); ++i)
        texts << QStringLiteral("%1|%2|%3")
                     .arg(int(list.messages.at(i).kind))
                     .arg(list.personId(i))
                     .arg(list.text(i));
    return texts;
}

QStringList cardTexts(const TrainingCard &card)
{
    // Five heading fields, then the instructions, then the documents. In a flat list a failed
    // comparison names the first place that differs.
    QStringList texts{card.name, card.number, card.profession, card.division, card.organization};
    for (const TrainingCardRow &row : card.instructions)
        texts << rowTexts(row).join('|');
    for (const TrainingCardDocument &document : card.documents)
        texts << documentTexts(document).join('|');
    return texts;
}

QStringList personTexts(const PersonRecord &p)
{
    // Lists the fields by hand, so a field added to PersonRecord is not compared until it is added
    // here too.
    return {p.TblNum,
            QString::number(p.DivisionID),
            p.LastName,
            p.FirstName,
            p.MiddleName,
            QString::number(p.Sex),
            p.BirthDay,
            p.HireDay,
            QString::number(p.ProfessionID),
            p.Rank,
            p.Education,
            p.Phone,
            p.Address};
}

QStringList itemTexts(const QList<ProtocolItem> &items)
{
    // The texts go into one arg() call, which puts them in at a single pass. With a call for each,
    // a text holding something like "%3" would be taken for a placeholder by the next call.
    QStringList texts;
    for (const ProtocolItem &item : items)
        texts << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(item.PersonID)
                     .arg(item.TblNum, item.FullName, item.Profession, item.Result, item.Document);
    return texts;
}

// Every table's rows in key order, each as "table: values".
QStringList tableRows(const QString &address)
{
    // Sorting by the first column gives both drivers one row order; without it a server may return
    // rows in any order, and equal contents could compare as different.
    QStringList rows;
    for (const QString &table : DatabaseCopy::programTables())
        for (const QString &row :
             TestDatabase::rowsAt(address, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table)))
            rows << table + QStringLiteral(": ") + row;
    return rows;
}

// The first organization of an empty table, so its key is 1, which the store and import tests pass
// as a plain number.
void fillOrganization(const QString &file)
{
    TestDatabase::execAt(file, "INSERT INTO tblOrganizations (orgShortName) VALUES ('ООО «Тест»')");
}

// Size and date are fixed, so each call makes the same kind of organization. It returns the
// organization's key; used directly as a filling function, that key is simply dropped.
qint64 fillControlOrganization(const QString &file)
{
    return generateControlOrganization(file, kControlSmall, kToday);
}

QStringList journalTexts(const Journal &journal)
{
    // Two heading entries come before the rows, which matters to whoever judges the journal by the
    // length of this list.
    QStringList texts{journal.organization, journal.division};
    for (const JournalRow &row : journal.rows)
        texts << journalRowTexts(journal.kind, row).join('|');
    return texts;
}

} // namespace

// The filling functions write to an SQLite file. db.address() then names the database under test,
// while db.folder().databasePath() stays the SQLite file with the same rows, used as the yardstick
// when the two drivers are compared.
class TestDrivers : public QObject {
    Q_OBJECT

private slots:
    // ---- the data layer

    void placeholders_data()
    {
        // The driver column has to be added first, since each row below begins with the driver.
        TestDatabase::addDriverColumn();
        QTest::addColumn<QString>("where");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QStringList>("found");
        for (const QString &driver : TestDatabase::drivers()) {
            // The values are taken by number, not by position: ?2 is "А" and ?1 is 0. Of the tasks
            // not done only "три" has that group; "четыре" has the lower-case letter.
            QTest::addRow("%s: numbered out of order", qPrintable(driver))
                << driver << "tskGroup = ?2 AND tskDone = ?1" << QVariantList{0, "А"} << QStringList{"три"};
            // Bare marks take the values from left to right, so the group comes first here, the
            // other way round than in the row above.
            QTest::addRow("%s: bare", qPrintable(driver))
                << driver << "tskGroup = ? AND tskDone = ?" << QVariantList{"А", 1} << QStringList{"один"};
            // One value serves both places: "один" and "три" match by group, "два" by the person
            // responsible.
            QTest::addRow("%s: repeated", qPrintable(driver)) << driver << "tskGroup = ?1 OR tskResponsible = ?1"
                                                              << QVariantList{"А"} << QStringList{"один", "два", "три"};
            // The marks inside quotes are text and must reach the database as they are; only the
            // last ?1 takes the value. "один" has a matching note but is done, which leaves "три".
            QTest::addRow("%s: question marks in quotes", qPrintable(driver))
                << driver << "tskNote IN ('что?', '?1') AND tskDone = ?1" << QVariantList{0} << QStringList{"три"};
        }
    }
    void placeholders()
    {
        QFETCH(QString, where);
        QFETCH(QVariantList, params);
        QFETCH(QStringList, found);
        QFETCH_TEST_DATABASE(db, fillTasks);
        // The condition is put into the statement as written, and ordering by key makes the list
        // the same on both drivers.
        QCOMPARE(db.rows("SELECT tskDescription FROM tblTasks WHERE " + where + " ORDER BY tskID", params), found);
    }

    // PostgreSQL turns unquoted names into lower case, so columns may come back spelled otherwise
    // than in the program. A field has to be found whatever the case.
    void fieldsByNameInAnyCase_data()
    {
        TestDatabase::addDriverColumn();
        QTest::addColumn<QString>("dateField");
        QTest::addColumn<QString>("textField");
        for (const QString &driver : TestDatabase::drivers()) {
            QTest::addRow("%s: as declared", qPrintable(driver)) << driver << "tskDateExpiration"
                                                                 << "tskDescription";
            QTest::addRow("%s: upper case", qPrintable(driver)) << driver << "TSKDATEEXPIRATION"
                                                                << "TSKDESCRIPTION";
            QTest::addRow("%s: lower case", qPrintable(driver)) << driver << "tskdateexpiration"
                                                                << "tskdescription";
        }
    }
    void fieldsByNameInAnyCase()
    {
        QFETCH(QString, dateField);
        QFETCH(QString, textField);
        QFETCH_TEST_DATABASE(db, fillTasks);
        TSqlite3Dataset ds;
        ds.setFileName(db.address());
        ds.setSQL("SELECT * FROM tblTasks WHERE tskID = 3");
        ds.open();
        // The field shows a date as text, although the column holds a number; the last check of
        // this test reads that number.
        QCOMPARE(ds.fieldByName(dateField).asString(), QString("10.01.2024"));
        QCOMPARE(ds.fieldByName(textField).asString(), QString("три"));
        QCOMPARE(ds.fieldByName("tskDone").asInteger(), qint64(0));
        QCOMPARE(ds.fieldByName("tskDateReg").asString(), QString()); // NULL date
        // Read past the dataset, so the number is compared as the database holds it and not as a
        // field would show it.
        QCOMPARE(db.stored("SELECT tskDateExpiration FROM tblTasks WHERE tskID = 3").toLongLong(),
                 day(2024, 1, 10).toLongLong());
    }

    void appendEditDeleteWritten_data() { TestDatabase::addDriverRows(); }
    // A deletion, a change and a new row are collected in the dataset and written by one
    // applyUpdates().
    void appendEditDeleteWritten()
    {
        QFETCH_TEST_DATABASE(db, fillTasks);
        TSqlite3Dataset ds;
        ds.setFileName(db.address());
        ds.setTableName("tblTasks");
        ds.setSQL("SELECT * FROM tblTasks ORDER BY tskID");
        ds.open();
        // After a deletion the dataset stands on the following row, so the edit below works on
        // "два" without moving.
        ds.deleteRecord(); // "один"
        ds.edit();
        ds.fieldByName("tskDescription").setAsString("два, изменено");
        ds.fieldByName("tskDateExpiration").setAsString("01.03.2024");
        // post() finishes the row in the dataset only; the database does not see it before
        // applyUpdates().
        ds.post();
        ds.append();
        ds.fieldByName("tskDescription").setAsString("пять");
        ds.post();
        ds.applyUpdates();
        QCOMPARE(ds.fieldByName("tskID").asInteger(), qint64(5)); // the new row's key, read back

        // Key 1 is gone and not used again, and the untouched tasks keep their values. A date
        // never set reads as empty text.
        QCOMPARE(db.rows("SELECT tskID, tskDescription, tskDateExpiration FROM tblTasks ORDER BY tskID"),
                 (QStringList{"2|два, изменено|01.03.2024", "3|три|10.01.2024", "4|четыре|15.01.2024", "5|пять|"}));
    }

    // A statement the database refuses (a duplicate of a unique title) after
    // a deletion and a change: nothing is written, the dataset keeps the
    // rows as typed.
    void refusedBatchRollsBack_data() { TestDatabase::addDriverRows(); }
    void refusedBatchRollsBack()
    {
        QFETCH_TEST_DATABASE(db, fillTasks);
        // The titles made by fillTasks() all differ, so the index can be created; it then makes
        // the second "три" below the statement that fails.
        db.exec("CREATE UNIQUE INDEX idxTasksUniqueTitle ON tblTasks (tskDescription)");
        const QStringList before = db.rows("SELECT tskID, tskDescription FROM tblTasks ORDER BY tskID");
        TSqlite3Dataset ds;
        ds.setFileName(db.address());
        ds.setTableName("tblTasks");
        ds.setSQL("SELECT * FROM tblTasks ORDER BY tskID");
        ds.open();
        // Two valid changes come before the bad one. If each were saved on its own, "один" would
        // be gone and "два" renamed by the time the error comes.
        ds.deleteRecord();
        ds.edit();
        ds.fieldByName("tskDescription").setAsString("два, изменено");
        ds.post();
        ds.append();
        ds.fieldByName("tskDescription").setAsString("три");
        ds.post();
        QVERIFY_THROWS_EXCEPTION(AppError, ds.applyUpdates());

        QCOMPARE(db.rows("SELECT tskID, tskDescription FROM tblTasks ORDER BY tskID"), before);
        // The dataset still stands on the row that was refused, with its text, so the user can
        // correct it and save again.
        QCOMPARE(ds.fieldByName("tskDescription").asString(), QString("три"));
        // The first row is now "два": within the dataset the deletion of "один" still holds,
        // though the database has the row.
        ds.first();
        QCOMPARE(ds.fieldByName("tskDescription").asString(), QString("два, изменено"));
    }

    void transactionAllOrNothing_data() { TestDatabase::addDriverRows(); }
    void transactionAllOrNothing()
    {
        QFETCH_TEST_DATABASE(db, fillTasks);
        TSqlite3Dataset ds;
        ds.setFileName(db.address());
        // The first statement is valid and would delete a task; the second names a table that does
        // not exist. The count below shows that the first was taken back.
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 ds.execInTransaction({{"DELETE FROM tblTasks WHERE tskID = ?1", {1}},
                                                       {"DELETE FROM tblNoSuchTable WHERE x = ?1", {1}}}));
        QCOMPARE(db.stored("SELECT COUNT(*) FROM tblTasks").toLongLong(), qint64(tasks().size()));

        // Each statement comes with its own values, numbered from ?1 again: here task 1 is deleted
        // and task 2 is marked done.
        ds.execInTransaction({{"DELETE FROM tblTasks WHERE tskID = ?1", {1}},
                              {"UPDATE tblTasks SET tskDone = ?1 WHERE tskID = ?2", {1, 2}}});
        QCOMPARE(db.rows("SELECT tskID, tskDone FROM tblTasks ORDER BY tskID"), (QStringList{"2|1", "3|0", "4|0"}));
    }

    void textsStoredAsTyped_data()
    {
        TestDatabase::addDriverColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("storedNull");
        for (const QString &driver : TestDatabase::drivers()) {
            // A text left empty is stored as NULL, not as a text of no characters, so a search for
            // an equal text finds nothing and IS NULL finds the row.
            QTest::addRow("%s: empty is NULL", qPrintable(driver)) << driver << "" << true;
            QTest::addRow("%s: Cyrillic", qPrintable(driver)) << driver << "Ёлка, щука и ЁЖ" << false;
            // The quotes and the SQL words in it are plain characters of the text and have to come
            // back unchanged.
            QTest::addRow("%s: quotes", qPrintable(driver))
                << driver << "O'Brien \"Рога\"; DROP TABLE tblTasks;--" << false;
        }
    }
    void textsStoredAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, storedNull);
        QFETCH_TEST_DATABASE(db);
        TSqlite3Dataset ds;
        ds.setFileName(db.address());
        ds.setTableName("tblTasks");
        ds.open();
        ds.append();
        ds.fieldByName("tskDescription").setAsString(typed);
        ds.post();
        ds.applyUpdates();

        // Asked of the database directly, because the dataset shows NULL as empty text and could
        // not tell the two apart.
        QCOMPARE(db.stored("SELECT COUNT(*) FROM tblTasks WHERE tskDescription IS NULL").toInt(), storedNull ? 1 : 0);
        QCOMPARE(db.stored("SELECT COUNT(*) FROM tblTasks WHERE tskDescription = ?1", {typed}).toInt(),
                 storedNull ? 0 : 1);
        // Opened again so that the field shows what was stored and not what was typed.
        ds.open();
        QCOMPARE(ds.fieldByName("tskDescription").asString(), typed);
        // A field nobody set stays NULL; it does not turn into 0.
        QVERIFY(ds.fieldByName("tskDone").isNull());
    }

    // ---- two connections at once

    // A save or a deletion of a row someone else changed or deleted since
    // it was read is refused; read again, it goes through.
    void rowChangedByAnotherConnection_data()
    {
        // The other side changes or deletes the row while this side saves or deletes it, so both
        // actions meet both kinds of change.
        TestDatabase::addDriverColumn();
        QTest::addColumn<QString>("otherChange");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QStringList>("afterRefusal");
        const QString changed = "UPDATE tblTasks SET tskDescription = 'от Б' WHERE tskID = 1";
        const QString deleted = "DELETE FROM tblTasks WHERE tskID = 1";
        for (const QString &driver : TestDatabase::drivers()) {
            QTest::addRow("%s: changed, saved", qPrintable(driver))
                << driver << changed << false << QStringList{"от Б"};
            QTest::addRow("%s: deleted, saved", qPrintable(driver)) << driver << deleted << false << QStringList{};
            QTest::addRow("%s: changed, deleted", qPrintable(driver))
                << driver << changed << true << QStringList{"от Б"};
            // The other side changes a field this one never touches. The deletion is refused all
            // the same, since it would take the other user's note with it; the title therefore
            // still reads "один".
            QTest::addRow("%s: note changed, deleted", qPrintable(driver))
                << driver << "UPDATE tblTasks SET tskNote = 'от Б' WHERE tskID = 1" << true << QStringList{"один"};
            QTest::addRow("%s: deleted, deleted", qPrintable(driver)) << driver << deleted << true << QStringList{};
        }
    }
    void rowChangedByAnotherConnection()
    {
        QFETCH(QString, otherChange);
        QFETCH(bool, deleting);
        QFETCH(QStringList, afterRefusal);
        QFETCH_TEST_DATABASE(db, fillTasks);
        TSqlite3Dataset a;
        a.setFileName(db.address());
        a.setTableName("tblTasks");
        a.setSQL("SELECT * FROM tblTasks WHERE tskID = 1");
        // Kept as a function because the same change is made twice: once on the outdated row, once
        // after reading it again.
        auto change = [&a, deleting] {
            if (deleting) {
                a.deleteRecord();
                return;
            }
            a.edit();
            a.fieldByName("tskDescription").setAsString("от А");
            a.post();
        };
        // Reading has to come before the other side's write; only then does the dataset hold
        // outdated values.
        a.open();
        db.exec(otherChange); // through a connection of its own

        change();
        // This case has an exception type of its own, so a caller can tell "someone else changed
        // it" from other database errors.
        QVERIFY_THROWS_EXCEPTION(DbRowChangedError, a.applyUpdates());
        const QString saved = "SELECT tskDescription FROM tblTasks WHERE tskID = 1";
        QCOMPARE(db.rows(saved), afterRefusal);

        // Read again, the row is saved or deleted (a deleted one stays away).
        a.open();
        // The other side deleted the row, so there is nothing left to try again.
        if (a.recordCount() == 0)
            return;
        change();
        a.applyUpdates();
        QCOMPARE(db.rows(saved), deleting ? QStringList{} : QStringList{"от А"});
    }

    // Deleted after a change of its own, posted but not saved, the row is
    // compared with what was read, not with what was typed.
    void rowDeletedAfterItsOwnChange_data() { TestDatabase::addDriverRows(); }
    // The posted title never reached the database. A comparison with it would find no such row and
    // refuse the deletion as if someone else had changed it.
    void rowDeletedAfterItsOwnChange()
    {
        QFETCH_TEST_DATABASE(db, fillTasks);
        TSqlite3Dataset ds;
        ds.setFileName(db.address());
        ds.setTableName("tblTasks");
        ds.setSQL("SELECT * FROM tblTasks ORDER BY tskID");
        ds.open();
        ds.edit();
        ds.fieldByName("tskDescription").setAsString("один, изменено");
        ds.post();
        // This second edit is not posted: the deletion has to cope with a row still being edited.
        ds.edit();
        ds.fieldByName("tskNote").setAsString("и ещё");
        ds.deleteRecord();
        ds.applyUpdates();
        QCOMPARE(db.rows("SELECT tskID FROM tblTasks ORDER BY tskID"), (QStringList{"2", "3", "4"}));
    }

    // ---- stores

    void personCardWrittenAndRead_data() { TestDatabase::addDriverRows(); }
    // Writes a new person, reads the card, changes it and reads it again, so both the insert and
    // the update are compared field by field.
    void personCardWrittenAndRead()
    {
        QFETCH_TEST_DATABASE(db, fillOrganization);
        // The values stand in the order of the record's fields. Division 3 and profession 2 are
        // only keys here; the filling function adds no such rows.
        const PersonRecord person{"007", 3,   "Ёжикова", "Анна",   "Петровна",     1, "05.04.1985", "01.09.2010",
                                  2,     "4", "высшее",  "+7 900", "ул. Ленина, 1"};
        TSqlite3Dataset ds;
        ds.setFileName(db.address());
        // Key 0 asks for a new row, and there was no earlier card to hand over, hence the empty
        // last argument.
        const qint64 id = PersonCard::writePerson(ds, person, 0, 1, {});
        QCOMPARE(id, qint64(1));
        openOn(ds, PersonCard::kTable, PersonCard::personQuery(id));
        const PersonRecord shown = PersonCard::readPerson(ds);
        QCOMPARE(personTexts(shown), personTexts(person));

        PersonRecord changed = person;
        changed.LastName = "Иванова";
        // A date taken away has to be emptied in the table too, not left at its old value; the
        // last check expects nothing after the second "|".
        changed.HireDay.clear();
        // With a key given, that row is updated and the same key comes back. The card as it was
        // last read goes along with the changed one.
        QCOMPARE(PersonCard::writePerson(ds, changed, id, 1, shown), id);

        openOn(ds, PersonCard::kTable, PersonCard::personQuery(id));
        QCOMPARE(personTexts(PersonCard::readPerson(ds)), personTexts(changed));
        QCOMPARE(db.rows("SELECT perOrgID, perLastName, perHireDay FROM tblPersons"), QStringList{"1|Иванова|"});
    }

    void protocolWrittenWithItems_data() { TestDatabase::addDriverRows(); }
    // Writes a protocol, writes it again with fewer persons, and reads back heading, persons and
    // commission.
    void protocolWrittenWithItems()
    {
        QFETCH_TEST_DATABASE(db, [](const QString &file) {
            fillOrganization(file);
            // The persons get the keys 1 to 3 and the first letter of the surname as their number,
            // so a number shows at once whose row it was read from.
            for (const char *name : {"Иванов", "Петров", "Сидоров"})
                TestDatabase::execAt(
                    file,
                    "INSERT INTO tblPersons (perOrgID, perTblNum, perLastName, perFirstName) VALUES (1, ?1, ?2, 'И')",
                    {QString::fromUtf8(name).left(1), QString::fromUtf8(name)});
            for (const double minutes : {45.5, 30.0})
                TestDatabase::execAt(file, "INSERT INTO tblThemes (thmInsID, thmDuration) VALUES (4, ?1)", {minutes});
        });
        const ProtocolRecord header{"12-А", "10.01.2024", "Исполнен", 4, 5, "Очередная"};
        // Number and full name are left empty on purpose: an item is stored by the person's key,
        // and the two come back from the person's row when it is read.
        const QList<ProtocolItem> persons{{1, {}, {}, "Слесарь", "Сдано", "У-1"},
                                          {2, {}, {}, "Мастер", "Не сдано", {}}};
        const QList<ProtocolItem> commission{{3, {}, {}, "Инженер", {}, {}}};
        const qint64 id = ProtocolStore::writeProtocol(db.address(), 1, 0, header, persons, commission);
        // Writing under an existing key replaces the items instead of adding to them. One person
        // is left out this time, so two items remain in the table: one person and one member of
        // the commission.
        QCOMPARE(ProtocolStore::writeProtocol(db.address(), 1, id, header, persons.first(1), commission), id);

        const std::optional<ProtocolRecord> read = ProtocolStore::readProtocol(db.address(), id);
        // Reading gives no value when there is no such protocol, so this has to hold before the
        // fields are used.
        QVERIFY(read);
        QCOMPARE((QStringList{read->Num, read->Date, read->Status, QString::number(read->InstructionID),
                              QString::number(read->DivisionID), read->Reason}),
                 (QStringList{"12-А", "10.01.2024", "Исполнен", "4", "5", "Очередная"}));
        QCOMPARE(itemTexts(ProtocolStore::readItems(db.address(), id, false)),
                 QStringList{"1|И|Иванов И |Слесарь|Сдано|У-1"});
        // The last argument chooses the commission instead of the persons. A member has no result
        // and no document, hence the two empty ends.
        QCOMPARE(itemTexts(ProtocolStore::readItems(db.address(), id, true)), QStringList{"3|С|Сидоров И |Инженер||"});
        QCOMPARE(db.stored("SELECT COUNT(*) FROM tblItemsProtocols").toInt(), 2);
        QCOMPARE(ProtocolStore::programmeMinutes(db.address(), 4), 75); // 45.5 + 30, the fraction cut off
    }

    // Newest first, those without a date last, the reason cut at its first
    // "@", quick instructions left out.
    void protocolListed_data() { TestDatabase::addDriverRows(); }
    // Sorted downwards, PostgreSQL puts NULL first and SQLite puts it last, so the place of
    // undated protocols is worth checking on both.
    void protocolListed()
    {
        QFETCH_TEST_DATABASE(db, [](const QString &file) {
            const QList<QVariantList> protocols{{"1", day(2024, 1, 10), "Очередная@01.01.2024@5"},
                                                {"2", QVariant(), "Внеплановая"},
                                                {"3", day(2024, 1, 20), QVariant()},
                                                {"Вводный инструктаж", day(2024, 1, 30), "Первичная"}};
            for (const QVariantList &protocol : protocols)
                TestDatabase::execAt(file,
                                     "INSERT INTO tblProtocols (prtOrgID, prtNum, prtDate, prtReason, prtStatus) "
                                     "VALUES (1, ?1, ?2, ?3, 'Исполнен')",
                                     protocol);
        });
        // The list comes as a statement with its values, so the test can run it directly, without
        // the page that shows it.
        const SqlCommand list = ProtocolList::query(ProtocolList::unfilteredWhere(1));
        QStringList shown;
        for (const QString &row : db.rows(list.sql, list.params))
            shown << row.section('|', 1, 2) + '|' + row.section('|', 6, 6);
        QCOMPARE(shown, (QStringList{"3|20.01.2024|", "1|10.01.2024|Очередная", "2||Внеплановая"}));
    }

    void tasksByFilter_data()
    {
        TestDatabase::addDriverColumn();
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("shown");
        for (const QString &driver : TestDatabase::drivers()) {
            // Without a deadline first, then by date: the 10th, the 15th and the 20th. Sorted
            // upwards, SQLite puts NULL first and PostgreSQL puts it last.
            QTest::addRow("%s: all, no deadline first", qPrintable(driver))
                << driver << int(TaskFilter::All) << "" << QStringList{"два", "три", "четыре", "один"};
            QTest::addRow("%s: not done", qPrintable(driver))
                << driver << int(TaskFilter::NotDone) << "" << QStringList{"два", "три", "четыре"};
            // "четыре" belongs to the group with the lower-case letter and must stay out.
            QTest::addRow("%s: group, exact case", qPrintable(driver))
                << driver << int(TaskFilter::Group) << "А" << QStringList{"три", "один"};
            // Under the group filter an empty name means tasks that have no group, not a filter
            // switched off.
            QTest::addRow("%s: without a group", qPrintable(driver))
                << driver << int(TaskFilter::Group) << "" << QStringList{"два"};
        }
    }
    void tasksByFilter()
    {
        QFETCH(int, filter);
        QFETCH(QString, group);
        QFETCH(QStringList, shown);
        QFETCH_TEST_DATABASE(db, fillTasks);
        TSqlite3Dataset list;
        list.setFileName(db.address());
        // The filter went through the data table as a number and is turned back into its type
        // here.
        openOn(list, "tblTasks", taskListQuery(TaskFilter(filter), group));
        QStringList listed;
        for (list.first(); !list.eof(); list.next())
            listed << list.fieldByName("tskDescription").asString();
        QCOMPARE(listed, shown);
    }

    void divisionTreeInOrder_data() { TestDatabase::addDriverRows(); }
    // The result is a flat list in the order of a tree, each branch followed by what lies under
    // it, with its depth given separately.
    void divisionTreeInOrder()
    {
        QFETCH_TEST_DATABASE(db, [](const QString &file) {
            // title, parent: children added between their parents.
            const QList<QVariantList> divisions{{"Цех", 0},      {"Склад", 0},     {"Участок 1", 1},
                                                {"Стеллажи", 2}, {"Участок 2", 1}, {"Без родителя", 99},
                                                {"Смена", 3}};
            // The keys follow the order of the list, so the parents 1, 2 and 3 mean "Цех", "Склад"
            // and "Участок 1". Parent 99 does not exist, and that division does not appear in the
            // tree.
            for (const QVariantList &division : divisions)
                TestDatabase::execAt(
                    file, "INSERT INTO tblDivisions (divOrgID, divTitle, divParentID) VALUES (1, ?1, ?2)", division);
        });
        QStringList tree;
        // One dash for each level: "Смена" lies under "Участок 1", which lies under "Цех", so it
        // has depth 2 and reads "--Смена".
        for (const DivisionBranch &branch : divisionTree(db.address(), 1))
            tree << QStringLiteral("%1%2").arg(QString(branch.depth, '-'), branch.title);
        QCOMPARE(tree, (QStringList{"Цех", "-Участок 1", "--Смена", "-Участок 2", "Склад", "-Стеллажи"}));
    }

    // ---- the control table, its messages and the training card

    void controlTableAsOnSqlite_data()
    {
        TestDatabase::addDriverColumn();
        QTest::addColumn<int>("rule");
        for (const QString &driver : TestDatabase::drivers()) {
            QTest::addRow("%s: everyone", qPrintable(driver)) << driver << int(RequirementRule::Everyone);
            QTest::addRow("%s: by profession", qPrintable(driver)) << driver << int(RequirementRule::ByProfession);
        }
    }
    // Builds the same table, messages and cards from the database under test and from the SQLite
    // file and compares the texts.
    void controlTableAsOnSqlite()
    {
        QFETCH(int, rule);
        // Set by the filling function while the test database is being made, so it is valid only
        // after the macro below.
        qint64 orgId = 0;
        QFETCH_TEST_DATABASE(db, [&orgId](const QString &file) { orgId = fillControlOrganization(file); });
        const QString sqliteFile = db.folder().databasePath();
        const auto requirement = RequirementRule(rule);
        const ControlTable table = buildControlTable(db.address(), orgId, " ORDER BY perFIO ASC", requirement);
        const ControlTable onSqlite = buildControlTable(sqliteFile, orgId, " ORDER BY perFIO ASC", requirement);

        // Two heading rows stand above the persons.
        QCOMPARE(table.rows(), 2 + kControlSmall.persons);
        const QStringList cells = cellTexts(table);
        QCOMPARE(cells, cellTexts(onSqlite));
        if (requirement == RequirementRule::Everyone) // the yardstick knows no professions
            QCOMPARE(cells, perCellDates(sqliteFile, table));

        // Both sides get the same fixed time, since messages depend on how far away a due date is.
        QCOMPARE(messageTexts(collectSystemMessages(db.address(), orgId, table, kNow)),
                 messageTexts(collectSystemMessages(sqliteFile, orgId, onSqlite, kNow)));
        // The first person, one from the middle and the last. The index is a place in the table,
        // from which the key for the card is taken.
        for (int person : {0, 57, kControlSmall.persons - 1}) {
            const qint64 id = table.persons().at(person).id;
            const TrainingCard card = buildTrainingCard(db.address(), id, requirement, kNow);
            // Two empty cards would be equal as well, so the card has to hold something before it
            // is compared.
            QVERIFY(!card.instructions.isEmpty());
            QCOMPARE(cardTexts(card), cardTexts(buildTrainingCard(sqliteFile, id, requirement, kNow)));
        }
    }

    // Each cell's latest pass, whichever protocols the server reads it from
    // (the keys odd and even here): on one day the higher key, a dated
    // protocol over one without a date; a planned protocol or a failed
    // result never counts.
    void latestPassChosen_data() { TestDatabase::addDriverRows(); }
    void latestPassChosen()
    {
        // The keys are written out because the test is about them: which protocol is chosen
        // depends on its key as well as on its date.
        QFETCH_TEST_DATABASE(db, [](const QString &file) {
            TestDatabase::execAt(file, "INSERT INTO tblOrganizations (orgID, orgShortName) VALUES (1, 'ООО «Тест»')");
            TestDatabase::execAt(file, "INSERT INTO tblInstructions (insID, insOrgID, insTitle, insPeriod) "
                                       "VALUES (1, 1, 'Охрана труда', 12), (2, 1, 'Электробезопасность', 12)");
            TestDatabase::execAt(file, "INSERT INTO tblPersons (perID, perOrgID, perLastName) "
                                       "VALUES (1, 1, 'Антонов'), (2, 1, 'Борисов'), (3, 1, 'Васильев')");
            // Key, instruction, date, status.
            const QList<QVariantList> protocols{
                {10, 1, day(2024, 1, 10), "Исполнен"}, {11, 1, day(2024, 1, 10), "Исполнен"},
                {12, 1, day(2024, 2, 10), "Исполнен"}, {13, 1, day(2024, 3, 10), "Исполнен"},
                {14, 2, day(2024, 3, 10), "Запланирован"}, {15, 2, day(2024, 1, 10), "Исполнен"},
                {16, 2, QVariant(), "Исполнен"}, {17, 2, day(2023, 1, 10), "Исполнен"},
                {18, 2, day(2024, 3, 10), "Исполнен"}};
            // Protocols 10 and 11 share one day, 14 is only planned, 16 has no date, and 17 is a
            // year older than the others.
            for (const QVariantList &protocol : protocols)
                TestDatabase::execAt(file,
                                     "INSERT INTO tblProtocols (prtID, prtOrgID, prtInstr, prtDate, prtStatus) "
                                     "VALUES (?1, 1, ?2, ?3, ?4)",
                                     protocol);
            // Protocol, person, result.
            const QList<QVariantList> items{{10, 1, "Сдано"}, {11, 1, "Сдано"}, {11, 2, "Сдано"},
                                            {12, 2, "Сдано"}, {12, 3, "Сдано"}, {13, 3, "Сдано"},
                                            {14, 1, "Сдано"}, {15, 1, "Сдано"}, {15, 3, "Сдано"},
                                            {16, 2, "Сдано"}, {17, 2, "Сдано"}, {18, 3, "Не сдано"}};
            // Each person meets one question for each instruction. For the first person, for
            // example, 10 and 11 fall on one day, and the planned 14 stands against the older but
            // completed 15.
            for (const QVariantList &item : items)
                TestDatabase::execAt(file,
                                     "INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprIDOrg, "
                                     "itprResult) VALUES (?1, ?2, 1, ?3)",
                                     item);
        });
        // Sorted by name, the persons come in the order of their keys, so person 0 in the loop
        // below is key 1.
        const ControlTable table = buildControlTable(db.address(), 1, " ORDER BY perFIO ASC", RequirementRule::Everyone);
        QStringList chosen;
        for (int instruction = 0; instruction < 2; ++instruction)
            for (int person = 0; person < 3; ++person)
                chosen << QString::number(table.passAt(instruction, person).protocolId);
        // First instruction: 11 by the higher key, then 12 and 13 by the later date. Second: 15 as
        // 14 is only planned, 17 as 16 has no date, and 15 again as the result in 18 is a failed
        // one.
        QCOMPARE(chosen, (QStringList{"11", "12", "13", "15", "17", "15"}));
    }

    // The generated organization's first instruction made the introductory
    // one, the others told by their protocols' reason; persons with birth days.
    void journalsAsOnSqlite_data() { TestDatabase::addDriverRows(); }
    void journalsAsOnSqlite()
    {
        qint64 orgId = 0;
        QFETCH_TEST_DATABASE(db, [&orgId](const QString &file) {
            orgId = fillControlOrganization(file);
            // The instruction with the lowest key becomes the introductory one, which gives the
            // first kind of journal something to list.
            TestDatabase::execAt(file,
                                 "UPDATE tblInstructions SET insKind = 'intro' WHERE insID = "
                                 "(SELECT MIN(insID) FROM tblInstructions WHERE insOrgID = ?1)",
                                 {orgId});
            // Adding the key gives each person a different birth day, so a day put beside the
            // wrong person would show.
            TestDatabase::execAt(file, "UPDATE tblPersons SET perBirthDay = 30000 + perID WHERE perOrgID = ?1",
                                 {orgId});
        });
        const QString sqliteFile = db.folder().databasePath();
        const qint64 division
            = db.stored("SELECT MIN(divID) FROM tblDivisions WHERE divOrgID = ?1", {orgId}).toLongLong();
        for (const JournalKind kind : {JournalKind::Intro, JournalKind::Workplace}) {
            // 0 stands for the whole organization. With the two kinds of journal this makes four
            // comparisons for each driver.
            for (const qint64 oneDivision : {qint64(0), division}) {
                const JournalRequest request{kind, orgId, oneDivision, kToday.addYears(-2), kToday};
                const QStringList texts = journalTexts(buildJournal(db.address(), request));
                // Two entries are headings, so more than three means at least two rows; equal but
                // nearly empty journals do not pass.
                QVERIFY(texts.size() > 3);
                QCOMPARE(texts, journalTexts(buildJournal(sqliteFile, request)));
            }
        }
    }

    // ---- imports

    void staffImported_data() { TestDatabase::addDriverRows(); }
    // The first import into an organization that has no divisions, professions or instructions
    // yet.
    void staffImported()
    {
        QFETCH_TEST_DATABASE(db, fillOrganization);
        // The second row spells the profession in capitals and the division in lower case. Both
        // have to be recognized as those of the first row, or there would be three of each.
        const BaseKeep::StaffRows staff{
            {"001", "Иванов", "Иван", "Иванович", "Слесарь", "Цех 1", "01.02.2020"},
            {"002", "Петров", "Пётр", "", "СЛЕСАРЬ", "цех 1", ""},
            {"003", "Сидорова", "Анна", "Павловна", "Мастер", "Склад", "15.03.2021"},
        };
        BaseKeep::importStaff(db.address(), 1, staff, true);

        // The staff rows name no instructions, so these nine are added by the import itself.
        QCOMPARE(db.stored("SELECT COUNT(*) FROM tblInstructions WHERE insOrgID = 1").toInt(), 9);
        // Ordered by key, "Склад" comes before "Цех 1" although the rows name it last: the import
        // adds the titles sorted. The spelling kept is the one met first.
        QCOMPARE(db.rows("SELECT divTitle FROM tblDivisions ORDER BY divID"), (QStringList{"Склад", "Цех 1"}));
        QCOMPARE(db.rows("SELECT prfTitle FROM tblProfessions ORDER BY prfID"), (QStringList{"Мастер", "Слесарь"}));
        // The joins drop a person whose division or profession was not found, so three full lines
        // also prove that the links are right.
        QCOMPARE(db.rows("SELECT perTblNum, perLastName, perMiddleName, perHireDay, divTitle, prfTitle "
                         "FROM tblPersons JOIN tblDivisions ON divID = perDivisionID "
                         "JOIN tblProfessions ON prfID = perProfessionID ORDER BY perID"),
                 (QStringList{"001|Иванов|Иванович|01.02.2020|Цех 1|Слесарь", "002|Петров|||Цех 1|Слесарь",
                              "003|Сидорова|Павловна|15.03.2021|Склад|Мастер"}));
    }

    // What the organization has is found on either database; the sex comes
    // from the patronymic.
    void staffImportedAgainSkipsWhatIsThere_data() { TestDatabase::addDriverRows(); }
    void staffImportedAgainSkipsWhatIsThere()
    {
        QFETCH_TEST_DATABASE(db, fillOrganization);
        const BaseKeep::StaffRows staff{{"001", "Иванов", "Иван", "Иванович", "Слесарь", "Цех 1", ""},
                                        {"002", "Петрова", "Анна", "Павловна", "Мастер", "Склад", ""}};
        BaseKeep::importStaff(db.address(), 1, staff, true);
        // The first row is handed in twice. Its number comes back twice as well, so the answer
        // follows the rows one by one and does not merge repeats.
        const BaseKeep::PresentInOrganization present
            = BaseKeep::presentInOrganization(db.address(), 1, BaseKeep::StaffRows(staff) << staff.first());
        QCOMPARE(present.personnelNumbers, (QStringList{"001", "002", "001"}));
        QCOMPARE(present.defaultInstructions.size(), 9);

        // One person who is already there and one who is new.
        const BaseKeep::StaffRows again{staff.at(1), {"003", "Алиев", "Рашид", "Гасан оглы", "Мастер", "Склад", ""}};
        const int written = BaseKeep::importStaff(db.address(), 1, again, true, {},
                                                  {BaseKeep::Repeated::Skip, BaseKeep::Repeated::Skip});

        // The number counts the persons written; the skipped one is not in it.
        QCOMPARE(written, 1);
        // Still nine: instructions the organization already has are not added a second time.
        QCOMPARE(db.stored("SELECT COUNT(*) FROM tblInstructions WHERE insOrgID = 1").toInt(), 9);
        // 0 stands for a patronymic such as "Иванович", 1 for one such as "Павловна". "Гасан оглы"
        // has neither ending and still has to give 0.
        QCOMPARE(db.rows("SELECT perTblNum, perSex FROM tblPersons ORDER BY perID"),
                 (QStringList{"001|0", "002|1", "003|0"}));
    }

    void historyImported_data() { TestDatabase::addDriverRows(); }
    // Imports three lines of past instruction, then imports the same lines again to see that
    // nothing is doubled.
    void historyImported()
    {
        QFETCH_TEST_DATABASE(db, [](const QString &file) {
            fillOrganization(file);
            TestDatabase::execAt(file, "INSERT INTO tblProfessions (prfTitle) VALUES ('Слесарь')");
            TestDatabase::execAt(
                file,
                "INSERT INTO tblPersons (perOrgID, perTblNum, perLastName, perFirstName, perMiddleName, "
                "perProfessionID) VALUES (1, '001', 'Иванов', 'Иван', 'Иванович', 1)");
            TestDatabase::execAt(
                file,
                "INSERT INTO tblPersons (perOrgID, perTblNum, perLastName, perFirstName, perMiddleName) "
                "VALUES (1, '002', 'Петров', 'Пётр', 'Петрович')");
            TestDatabase::execAt(
                file,
                "INSERT INTO tblInstructions (insOrgID, insTitle, insPeriod) VALUES (1, 'Вводный инструктаж', 0)");
        });
        // The first line finds its person by number. The second has only a name, with different
        // case and two spaces, and writes the instruction in capitals. The third names someone the
        // organization does not have.
        const BaseKeep::HistoryRows rows{
            {2, "001", "", "Вводный инструктаж", "10.01.2024", "Сдано", "1", "10.01.2024"},
            {3, "", "петров  пётр петрович", "ВВОДНЫЙ ИНСТРУКТАЖ", "10.01.2024", "Не сдано", "1", "10.01.2024"},
            {4, "", "Сидоров Семён", "Вводный инструктаж", "10.01.2024", "Сдано", "1", "10.01.2024"},
        };
        const BaseKeep::HistoryImportCounts counts = BaseKeep::importHistory(db.address(), 1, rows, true);
        // Both accepted lines share instruction, date and number, so they go into one protocol;
        // the unknown person is the line skipped.
        QCOMPARE((QList<int>{counts.protocolsAdded, counts.rowsAdded, counts.rowsAlreadyThere, counts.rowsSkipped}),
                 (QList<int>{1, 2, 0, 1}));
        QCOMPARE(db.rows("SELECT prtNum, prtDate, prtStatus, prtInstr FROM tblProtocols"),
                 QStringList{"1|10.01.2024|Исполнен|1"});
        // The profession is taken from the person's own row, as the lines carry none. The second
        // person has no profession there, so it stays empty.
        QCOMPARE(db.rows("SELECT itprIDPerson, itprComMember, itprProf, itprResult FROM tblItemsProtocols "
                         "ORDER BY itprIDPerson"),
                 (QStringList{"1|0|Слесарь|Сдано", "2|0||Не сдано"}));

        // The second run recognizes the protocol and both its rows and adds nothing, so a file can
        // be imported twice without harm.
        const BaseKeep::HistoryImportCounts again = BaseKeep::importHistory(db.address(), 1, rows, true);
        QCOMPARE((QList<int>{again.protocolsAdded, again.rowsAdded, again.rowsAlreadyThere}), (QList<int>{0, 0, 2}));
    }

    // ---- copying between databases

    // From the database into a new SQLite file: for PostgreSQL, the whole
    // way SQLite → PostgreSQL → SQLite.
    void copiedRowsEqual_data() { TestDatabase::addDriverRows(); }
    void copiedRowsEqual()
    {
        QFETCH_TEST_DATABASE(db, fillControlOrganization);
        const ProgramFolder target;
        // The copy reports the rows of each table in the order of programTables(). The two checks
        // that use index 2 depend on the persons being third there.
        const QList<TableRowCount> counts = DatabaseCopy::copyContents(db.address(), target.databasePath());
        QCOMPARE(counts.size(), DatabaseCopy::programTables().size());
        QCOMPARE(counts.at(2).table, QString("tblPersons"));
        QCOMPARE(counts.at(2).rows, qint64(kControlSmall.persons));
        // Taken from the SQLite file the test was filled from, not from the database just copied,
        // so on PostgreSQL an error on either leg would show.
        const QStringList original = tableRows(db.folder().databasePath());
        // Guards against two empty databases passing as equal.
        QVERIFY(original.size() > kControlSmall.persons);
        QCOMPARE(tableRows(target.databasePath()), original);
    }

    void nonEmptyTargetRefused_data() { TestDatabase::addDriverRows(); }
    void nonEmptyTargetRefused()
    {
        QFETCH_TEST_DATABASE(db, fillTasks);
        const ProgramFolder source;
        // The source holds an organization and the target none, so even a copy that stopped
        // halfway would leave a trace in the target.
        TestDatabase::execAt(source.databasePath(), "INSERT INTO tblOrganizations (orgShortName) VALUES ('Другая')");
        const QStringList before = tableRows(db.address());
        try {
            DatabaseCopy::copyContents(source.databasePath(), db.address());
            // Reached only if the copy did not throw. QFAIL records the failure and returns, so
            // the handler below does not take it for the expected error.
            QFAIL("a copy into a database with rows went ahead");
        } catch (const AppError &error) {
            // The message has to name the table that already holds rows, so the user knows what
            // stands in the way.
            QVERIFY2(error.text().contains("tblTasks"), qPrintable(error.text()));
        }
        QCOMPARE(tableRows(db.address()), before);
    }

    // Keys given after a copy continue after the highest copied.
    void keysContinueAfterCopy_data() { TestDatabase::addDriverRows(); }
    void keysContinueAfterCopy()
    {
        QFETCH_TEST_DATABASE(db, [](const QString &file) {
            fillTasks(file);
            // Only key 4 remains, so a next key counted from the number of rows would be 2 and one
            // started afresh would be 1.
            TestDatabase::execAt(file, "DELETE FROM tblTasks WHERE tskID < 4");
        });
        // PostgreSQL does not move its key counter when rows come in with their keys given, so the
        // copy has to set it; otherwise the first new task would not follow after 4.
        QCOMPARE(appendTask(db.address(), "после копии"), qint64(5));
        QCOMPARE(db.rows("SELECT tskID FROM tblTasks ORDER BY tskID"), (QStringList{"4", "5"}));
    }

    // A key given and deleted since is not given again after a move: the
    // server continues above it, and a file made from the server (or from
    // another file) keeps it in its sqlite_sequence.
    void deletedKeysNotGivenAgain_data()
    {
        TestDatabase::addDriverColumn();
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QStringList>("keys");
        for (const QString &driver : TestDatabase::drivers()) {
            // The highest key left is 3, so going by the rows alone would give 4 again. The
            // expected 5 needs the counter itself to be carried over.
            QTest::addRow("%s: the last task", qPrintable(driver))
                << driver << "tskID = 4" << QStringList{"1", "2", "3", "5"};
            // With no rows left there is nothing to count from, and still the next key is 5.
            QTest::addRow("%s: every task", qPrintable(driver)) << driver << "tskID > 0" << QStringList{"5"};
        }
    }
    void deletedKeysNotGivenAgain()
    {
        QFETCH(QString, deleted);
        QFETCH(QStringList, keys);
        QFETCH_TEST_DATABASE(db, [&deleted](const QString &file) {
            fillTasks(file);
            // The deletion runs after the four keys were given, so the file's own counter stands
            // at 4 while the rows no longer show it.
            TestDatabase::execAt(file, "DELETE FROM tblTasks WHERE " + deleted);
        });
        const ProgramFolder back;
        // The copy is made before anything is added, so both databases start from the same counter
        // and each gives 5 on its own.
        DatabaseCopy::copyContents(db.address(), back.databasePath());
        for (const QString &address : {db.address(), back.databasePath()}) {
            QCOMPARE(appendTask(address, "после переноса"), qint64(5));
            QCOMPARE(TestDatabase::rowsAt(address, "SELECT tskID FROM tblTasks ORDER BY tskID"), keys);
        }
    }

    // The server's text cannot hold NUL: the copy names where one is and
    // leaves the server without tables or rows.
    void textWithNulNotCopiedToServer()
    {
        // This test has no data rows to choose a driver by, so it asks for the server itself.
        if (!TestDatabase::available("postgresql"))
            QSKIP(TestDatabase::skipText());
        const ProgramFolder source;
        fillTasks(source.databasePath());
        // SQLite accepts a text with NUL in it, so the obstacle appears only when the row is on
        // its way to the server.
        TestDatabase::execAt(source.databasePath(), "UPDATE tblTasks SET tskNote = ?1 WHERE tskID = 3", {kTextWithNul});
        // A new schema without the program's tables, so whatever is found in it afterwards was
        // left by the copy.
        const PgTestSchema server("orven_nul");
        try {
            DatabaseCopy::copyContents(source.databasePath(), server.address());
            QFAIL("a text holding NUL went to the server");
        } catch (const AppError &error) {
            // Table, key and column together lead the user to the one text that has to be changed
            // before the copy can work.
            QVERIFY2(error.text().startsWith("Таблица tblTasks, запись с ключом 3, столбец tskNote: "),
                     qPrintable(error.text()));
        }
        // Looks for tables and not just for rows: those the copy makes for itself have to be gone
        // as well. The question is limited to the current schema, as other schemas of the server
        // are not this test's concern.
        QCOMPARE(TestDatabase::rowsAt(server.address(),
                                      "SELECT COUNT(*) FROM information_schema.tables "
                                      "WHERE table_schema = current_schema()"),
                 QStringList{"0"});
    }

    // Nor is such a text written through the dataset: the server keeps
    // what it held.
    void textWithNulRefusedByServer_data()
    {
        TestDatabase::addDriverColumn();
        QTest::addColumn<bool>("edit");
        // Written out for the one driver instead of looping over both, since SQLite stores such a
        // text and has nothing to refuse.
        QTest::newRow("postgresql: new task") << QString("postgresql") << false;
        QTest::newRow("postgresql: changed task") << QString("postgresql") << true;
    }
    void textWithNulRefusedByServer()
    {
        QFETCH(bool, edit);
        QFETCH_TEST_DATABASE(db, fillTasks);
        // The contents of all the program's tables, so a stray write outside the tasks would be
        // noticed too.
        const QStringList before = tableRows(db.address());
        TSqlite3Dataset ds;
        ds.setFileName(db.address());
        ds.setTableName("tblTasks");
        ds.setSQL("SELECT * FROM tblTasks ORDER BY tskID");
        ds.open();
        // The edit works on the first task, on which the dataset stands after opening; append
        // starts a new one. The rest of the test is the same for both.
        edit ? ds.edit() : ds.append();
        ds.fieldByName("tskDescription").setAsString(kTextWithNul);
        // The dataset itself takes the text; the refusal comes only when it is written.
        ds.post();
        try {
            ds.applyUpdates();
            QFAIL("a text holding NUL was written to the server");
        } catch (const AppError &error) {
            // The message has to speak of the NUL character in the user's language, so the user
            // learns what is wrong with the text.
            QVERIFY2(error.text().contains("нулевой символ"), qPrintable(error.text()));
        }
        QCOMPARE(tableRows(db.address()), before);
    }
};

// Runs without a graphical application object, so the tests in this class must not create widgets.
QTEST_GUILESS_MAIN(TestDrivers)
#include "tst_drivers.moc"
