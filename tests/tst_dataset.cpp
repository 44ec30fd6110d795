/*
 * Exercises TSqlite3Dataset on a real SQLite file, made anew for each test and each data row.
 * Edits go through append, edit, post and deleteRecord and stay pending until applyUpdates writes
 * them as one batch. The tests then look at the file through a separate reader or a newly opened
 * dataset, so that a value held only in memory cannot pass for a stored one. Later tests provoke
 * failures of statements, files and transactions and check both the error text and what is left in
 * the file.
 */
#include "data/apperror.h"
#include "data/conventions.h"
#include "data/databasestamp.h"
#include "data/dataset.h"
#include "programfolder.h"

#include <QFile>
#include <QTest>

// The datasets are locals of the slots, so they are destroyed before cleanup drops the folder
// whose file they use, even when a failed check returns early.
class TestDataset : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;

    // The file, table and statement are set before open, which reads the rows. Without sql the
    // table name alone decides what is read. Calling it again on a dataset already in use makes it
    // read anew, as realsReadInShortestForm does.
    void useTable(TSqlite3Dataset &ds, const QString &table, const QString &sql = {}, const QVariantList &params = {})
    {
        ds.setFileName(m_folder->databasePath());
        ds.setTableName(table);
        ds.setSQL(sql, params);
        ds.open();
    }

    // Reads one value straight from the file, through a dataset of its own.
    QVariant stored(const QString &sql, const QVariantList &params = {}) { return m_folder->stored(sql, params); }

    // Returns the key the file gave the new row. applyUpdates fills tskID into the row in memory,
    // and last() moves to that row because an appended record stands at the end.
    qint64 addTask(const QString &description, const QString &due = {})
    {
        TSqlite3Dataset ds;
        useTable(ds, "tblTasks");
        ds.append();
        ds.fieldByName("tskDescription").setAsString(description);
        ds.fieldByName("tskDateExpiration").setAsString(due);
        ds.post();
        ds.applyUpdates();
        ds.last();
        return ds.fieldByName("tskID").asInteger();
    }

private slots:
    // Qt Test calls init before and cleanup after each slot and each data row. Keys therefore
    // start from 1 again, and the tests can write out the keys they expect.
    void init() { m_folder = std::make_unique<ProgramFolder>(); }
    void cleanup() { m_folder.reset(); }

    void textsAreStoredAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("inFile");
        // Quotes, semicolons and SQL words must arrive in the file unchanged, as part of the value
        // and not of the statement.
        QTest::newRow("single quote") << "ООО \"Рога\" и O'Brien; DROP TABLE tblTasks;--"
                                      << QVariant("ООО \"Рога\" и O'Brien; DROP TABLE tblTasks;--");
        // An empty text is stored as NULL, not as a zero-length string, yet reads back as an empty
        // text. The same comparison with typed thus fits both rows.
        QTest::newRow("empty is NULL") << "" << QVariant();
    }
    void textsAreStoredAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, inFile);
        const qint64 key = addTask(typed);
        QCOMPARE(stored("SELECT tskDescription FROM tblTasks WHERE tskID = ?1", {key}), inFile);

        TSqlite3Dataset ds;
        useTable(ds, "tblTasks");
        QCOMPARE(ds.fieldByName("tskDescription").asString(), typed);
        QCOMPARE(ds.fieldByName("tskDone").asInteger(), qint64(0)); // never written: NULL reads as 0
        QCOMPARE(ds.fieldByName("tskDateReg").asString(), QString());
    }

    void datesAreDayNumbers()
    {
        const qint64 key = addTask("бессрочный", "01.01.1900");
        // 01.01.1900 must be in the file as the integer 2, two days after 30.12.1899, and not as
        // text.
        QCOMPARE(stored("SELECT tskDateExpiration FROM tblTasks WHERE tskID = ?1", {key}), QVariant(qlonglong(2)));
        TSqlite3Dataset ds;
        useTable(ds, "tblTasks");
        QCOMPARE(ds.fieldByName("tskDateExpiration").asString(), QString("01.01.1900"));

        ds.edit();
        // February has no day 31, so the assignment throws. The record stays in edit mode, and the
        // next line can assign again without another edit().
        QVERIFY_THROWS_EXCEPTION(AppError, ds.fieldByName("tskDateExpiration").setAsString("31.02.2020"));
        // This is a date box with nothing typed between its points. It clears the date, and typeof
        // below tells NULL apart from a stored 0 or an empty text.
        ds.fieldByName("tskDateExpiration").setAsString("  .  .    ");
        ds.post();
        ds.applyUpdates();
        QCOMPARE(stored("SELECT typeof(tskDateExpiration) FROM tblTasks WHERE tskID = ?1", {key}), QVariant("null"));
    }

    void realsReadInShortestForm()
    {
        TSqlite3Dataset ds;
        useTable(ds, "tblThemes");
        ds.append();
        ds.fieldByName("thmDuration").setAsString("12,5");
        // No post() comes before this append or before applyUpdates. Each of them has to post the
        // record still being edited, or one of the two durations would be lost.
        ds.append();
        ds.fieldByName("thmDuration").setAsFloat(45);
        ds.applyUpdates();
        // Reads the rows back in key order, so 12,5 comes first. The whole number must show as 45,
        // without a decimal part.
        useTable(ds, "tblThemes", "SELECT thmDuration FROM tblThemes ORDER BY thmID");
        QCOMPARE(ds.fieldByName("thmDuration").asString(), QString("12,5"));
        ds.next();
        QCOMPARE(ds.fieldByName("thmDuration").asString(), QString("45"));
        QCOMPARE(ds.fieldByName("thmDuration").asFloat(), 45.0);
    }

    // A plain SQLite rowid is usually the highest one present plus 1, so key 2 would be given out
    // again after its row is deleted. The third task must get 3, or old references to key 2 would
    // point to a different task.
    void keysStartAtOneAndAreNeverReused()
    {
        QCOMPARE(addTask("первая"), qint64(1));
        QCOMPARE(addTask("вторая"), qint64(2));
        TSqlite3Dataset ds;
        useTable(ds, "tblTasks", "SELECT * FROM tblTasks WHERE tskID = 2");
        ds.deleteRecord();
        ds.applyUpdates();
        QCOMPARE(addTask("третья"), qint64(3));
    }

    void applyUpdatesWritesDeletionsChangesAndInsertions()
    {
        addTask("удалить");
        addTask("изменить");
        TSqlite3Dataset ds;
        useTable(ds, "tblTasks", "SELECT * FROM tblTasks ORDER BY tskID");
        // Deleting the first row leaves the cursor on the next one, so the edit() that follows
        // changes the second task without a next().
        ds.deleteRecord();
        ds.edit();
        ds.fieldByName("tskDescription").setAsString("изменено");
        ds.post();
        ds.append();
        ds.fieldByName("tskDescription").setAsString("новая");
        ds.post();
        QVERIFY(ds.hasPendingChanges());
        ds.applyUpdates();
        QVERIFY(!ds.hasPendingChanges());
        // The cursor is still on the appended row after the write, and its key is 3 because 1 and
        // 2 were taken, even though row 1 is gone.
        QCOMPARE(ds.fieldByName("tskID").asInteger(), qint64(3)); // the inserted row received its key

        // Opening again replaces the rows in memory with those in the file, which shows that all
        // three kinds of change were written.
        useTable(ds, "tblTasks", "SELECT tskID, tskDescription FROM tblTasks ORDER BY tskID");
        QCOMPARE(ds.recordCount(), 2);
        QCOMPARE(ds.fieldByName("tskDescription").asString(), QString("изменено"));
        ds.next();
        QCOMPARE(ds.fieldByName("tskDescription").asString(), QString("новая"));
    }

    // The batch holds a deletion and a change that would succeed and one insertion that is
    // refused. None of the three may remain in the file.
    void refusedWriteRollsBackTheWholeBatch()
    {
        addTask("удалить");
        addTask("изменить");
        TSqlite3Dataset setup;
        useTable(setup, "tblTasks");
        // The trigger is stored in the database file, so it also acts on the writes of the other
        // dataset. It refuses only rows with this one text, and its message has to reach the
        // AppError.
        setup.execSQL("CREATE TRIGGER refuse BEFORE INSERT ON tblTasks WHEN NEW.tskDescription = 'нельзя' "
                      "BEGIN SELECT RAISE(ABORT, 'запись отклонена'); END");

        TSqlite3Dataset ds;
        useTable(ds, "tblTasks", "SELECT * FROM tblTasks ORDER BY tskID");
        ds.deleteRecord();
        ds.edit();
        ds.fieldByName("tskDescription").setAsString("изменено");
        ds.append();
        ds.fieldByName("tskDescription").setAsString("нельзя");
        try {
            ds.applyUpdates();
            QFAIL("a refused insertion must raise an error");
        } catch (const AppError &error) {
            QVERIFY2(error.text().contains("запись отклонена"), qPrintable(error.text()));
        }
        // After the failure the batch is dropped, not kept for another try: a later applyUpdates
        // would have nothing to write.
        QVERIFY(!ds.hasPendingChanges());
        // The inner SELECT sets the order in which group_concat joins the texts. Both tasks are
        // back with their first wording, and the refused one is absent.
        QCOMPARE(stored("SELECT group_concat(tskDescription, '|') FROM (SELECT tskDescription FROM tblTasks ORDER BY tskID)"),
                 QVariant("удалить|изменить"));
    }

    // SQLite keeps last_insert_rowid() separately for each connection, so the key can be read back
    // only through the connection that inserted the row.
    void lastInsertRowIdOnTheInsertingDataset()
    {
        TSqlite3Dataset persons;
        useTable(persons, "tblPersons");
        persons.append();
        persons.fieldByName("perLastName").setAsString("Иванов");
        persons.post();
        persons.applyUpdates();

        // Another dataset's insertion in between does not disturb the read-back.
        addTask("между делом");
        // The second task makes the check meaningful. After one task the last key would be 1 in
        // both tables; after two, a shared connection would answer 2 and no person would be found.
        addTask("и ещё");

        // Changing the statement and opening again must keep the connection. On a new one
        // last_insert_rowid() is 0 and the query would return no row.
        persons.setSQL("SELECT perID FROM tblPersons WHERE rowid = last_insert_rowid();");
        persons.open();
        QCOMPARE(persons.recordCount(), 1);
        QCOMPARE(persons.fieldByName("perID").asInteger(), qint64(1));
    }

    // SQLite by itself folds case for ASCII letters only, so Cyrillic needs folding of its own.
    // The letters е and ё stay different: пЕТ finds Петров, and ПЁ finds Пётр.
    void locateFoldsCyrillicCase()
    {
        for (const char *name : {"Абрамов", "Петров", "Пётр", "Сидоров"}) {
            TSqlite3Dataset ds;
            useTable(ds, "tblPersons");
            ds.append();
            ds.fieldByName("perLastName").setAsString(QString::fromUtf8(name));
            ds.applyUpdates();
        }
        TSqlite3Dataset ds;
        ds.setFileName(m_folder->databasePath());
        ds.setSQL("SELECT perID, perLastName FROM tblPersons ORDER BY perID");
        ds.open();
        QVERIFY(ds.locate("perLastName", "пЕТ", {.caseInsensitive = true, .partialKey = true}));
        QCOMPARE(ds.fieldByName("perLastName").asString(), QString("Петров"));
        QVERIFY(ds.locate("perLastName", "ПЁ", {.caseInsensitive = true, .partialKey = true}));
        QCOMPARE(ds.fieldByName("perLastName").asString(), QString("Пётр"));
        // With case respected no name begins with a small пет. In the next line the whole value
        // must match: Петров is longer than Петр, and Пётр has another letter.
        QVERIFY(!ds.locate("perLastName", "пет", {.caseInsensitive = false, .partialKey = true}));
        QVERIFY(!ds.locate("perLastName", "Петр", {.caseInsensitive = true, .partialKey = false}));
        QCOMPARE(ds.fieldByName("perLastName").asString(), QString("Пётр")); // not found: stays
    }

    void protocolDatesCompareChronologically()
    {
        TSqlite3Dataset ds;
        useTable(ds, "tblProtocols");
        // Sorted as text these dates would come out wrong, with 31.12.2019 after 03.02.2020. Each
        // is also kept as text in prtNum, so a row can be recognised without converting prtDate.
        for (const char *date : {"31.12.2019", "15.01.2020", "01.01.2020", "03.02.2020", "31.01.2020", "01.02.2020"}) {
            ds.append();
            ds.fieldByName("prtNum").setAsString(QString::fromLatin1(date));
            ds.fieldByName("prtDate").setAsString(QString::fromLatin1(date));
        }
        ds.applyUpdates();

        // 43831 is 01.01.2020 and 43861 is 31.01.2020. BETWEEN includes both ends, so the last day
        // of January is found, while 01.02.2020, day 43862, is not.
        ds.setSQL("SELECT prtDate FROM tblProtocols WHERE prtDate BETWEEN ?1 AND ?2 ORDER BY prtDate",
                  {43831, 43861});
        ds.open();
        QStringList january;
        for (ds.first(); !ds.eof(); ds.next())
            january << ds.fieldByName("prtDate").asString();
        QCOMPARE(january, (QStringList{"01.01.2020", "15.01.2020", "31.01.2020"}));

        ds.setSQL("SELECT prtNum FROM tblProtocols ORDER BY prtDate DESC");
        ds.open();
        QStringList newestFirst;
        for (ds.first(); !ds.eof(); ds.next())
            newestFirst << ds.fieldByName("prtNum").asString();
        // As text, 15.01.2020 would come before 03.02.2020 in descending order. As day numbers,
        // February comes first.
        QVERIFY(newestFirst.indexOf("03.02.2020") < newestFirst.indexOf("15.01.2020"));
        QCOMPARE(newestFirst.first(), QString("03.02.2020"));
    }

    void subqueryDateMarkedByTheCaller()
    {
        TSqlite3Dataset ds;
        useTable(ds, "tblProtocols");
        ds.append();
        ds.fieldByName("prtDate").setAsString("03.02.2020");
        ds.applyUpdates();

        TSqlite3Dataset query;
        query.setFileName(m_folder->databasePath());
        query.setSQL("SELECT (SELECT MAX(prtDate) FROM tblProtocols) AS fDate");
        query.open();
        // The computed column gives its bare number until the caller marks it: 43864 is 43831 +
        // 33, or 03.02.2020. Marking changes how the value is read and needs no new open().
        QCOMPARE(query.fieldByName("fDate").asString(), QString("43864"));
        query.markDateField("fDate");
        QCOMPARE(query.fieldByName("fDate").asString(), QString("03.02.2020"));
    }

    void snapshotStaysAsTakenWhileTheDatasetChanges()
    {
        for (const QString description : {"первая", "вторая", "третья"})
            addTask(description);
        TSqlite3Dataset ds;
        useTable(ds, "tblTasks", "SELECT tskID, tskDescription FROM tblTasks ORDER BY tskID");
        const DatasetRows taken = ds.snapshot();

        ds.edit();
        ds.fieldByName("tskDescription").setAsString("правка");
        // Moving on posts the edit of the first row. The second is then deleted and a new one
        // appended, so the count is 3 again and only the texts show the difference.
        ds.next();
        ds.deleteRecord();
        ds.append();
        ds.fieldByName("tskDescription").setAsString("новая");
        ds.applyUpdates();
        QCOMPARE(ds.recordCount(), 3);
        QCOMPARE(ds.textAt(0, 1), QString("правка"));
        QCOMPARE(ds.textAt(1, 1), QString("третья"));
        QCOMPARE(ds.textAt(2, 1), QString("новая"));
        ds.close();

        // Checked after close(), so the snapshot can depend neither on the later edits nor on the
        // dataset still holding its rows.
        QCOMPARE(taken.rowCount(), 3);
        QCOMPARE(taken.text(0, 1), QString("первая"));
        QCOMPARE(taken.text(1, 1), QString("вторая"));
        QCOMPARE(taken.text(2, 1), QString("третья"));
        QCOMPARE(taken.text(2, 0), QString("3"));
    }

    // Past the first few hundred rows a column of distinct texts is read
    // without sharing; both kinds of column read right all the way.
    void repeatedTextsOfAColumnShareOneCopy()
    {
        // Makes 600 rows in which the first column never repeats and the second has just three
        // texts. Row index 0 holds i = 1, hence the row + 1 in the checks below.
        m_folder->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                       "INSERT INTO tblTasks (tskDescription, tskResponsible) "
                       "SELECT 'задача ' || i, 'Цех ' || (i % 3) FROM n");
        TSqlite3Dataset ds;
        useTable(ds, "tblTasks", "SELECT tskDescription, tskResponsible FROM tblTasks ORDER BY tskID");
        QCOMPARE(ds.recordCount(), 600);
        for (int row = 0; row < ds.recordCount(); ++row) {
            QCOMPARE(ds.textAt(row, 0), QString("задача %1").arg(row + 1));
            QCOMPARE(ds.textAt(row, 1), QString("Цех %1").arg((row + 1) % 3));
        }
        // Rows 599 and 2 come from i = 600 and i = 3, so both hold Цех 0. The pointers are
        // compared, not the characters: equal addresses prove that one copy is shared.
        QCOMPARE(ds.valueAt(599, 1).toString().constData(), ds.valueAt(2, 1).toString().constData());
    }

    void fullNameExpressionCountsNullAsEmpty()
    {
        TSqlite3Dataset ds;
        useTable(ds, "tblPersons");
        ds.append();
        ds.fieldByName("perLastName").setAsString("Иванов");
        ds.fieldByName("perFirstName").setAsString("Иван");
        ds.applyUpdates();
        ds.setSQL("SELECT " + Conventions::kPersonFullNameSql + " FROM tblPersons");
        ds.open();
        // In SQL, joining a text with NULL gives NULL, which would lose the whole name. The part
        // never written counts as empty here, and the space before it remains at the end.
        QCOMPARE(ds.fieldByName("perFIO").asString(), QString("Иванов Иван "));
    }

    void errorsCarrySqliteMessages()
    {
        TSqlite3Dataset ds;
        ds.setFileName(m_folder->databasePath());
        ds.setSQL("SELECT tskNothing FROM tblTasks");
        try {
            ds.open();
            QFAIL("a refused statement must raise an error");
        } catch (const AppError &error) {
            QVERIFY2(error.text().contains("no such column"), qPrintable(error.text()));
        }
        // The same dataset works again after a failed open(). A field missing from a valid result
        // is a separate case, raised by fieldByName and not by the statement.
        ds.setSQL("SELECT tskID FROM tblTasks");
        ds.open();
        QVERIFY_THROWS_EXCEPTION(AppError, ds.fieldByName("tskNothing"));
    }

    // Failures that come from the file, provoked for real; the user reads
    // them in Russian with SQLite's own text kept on the second line.
    void fileFailuresAreToldInRussian_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("detail");
        // The second column selects the branch that provokes the failure, so its spelling must
        // match there. With no match nothing would stop the write, and QFAIL would report it.
        QTest::newRow("write transaction of another connection")
            << "busy" << "База данных занята или заблокирована другой программой. Повторите действие позже."
            << "database is locked";
        QTest::newRow("read-only connection")
            << "read-only" << "База данных открыта только для чтения: запись невозможна."
            << "attempt to write a readonly database";
        QTest::newRow("not a database")
            << "not a database" << "Файл базы данных повреждён или не является базой данных."
            << "file is not a database";
        QTest::newRow("no room left") << "full" << "Диск заполнен: в базу данных нельзя записать."
                                      << "database or disk is full";
    }
    void fileFailuresAreToldInRussian()
    {
        QFETCH(QString, cause);
        QFETCH(QString, text);
        QFETCH(QString, detail);

        TSqlite3Dataset otherProgram;
        otherProgram.setFileName(m_folder->databasePath());
        TSqlite3Dataset ds;
        ds.setFileName(m_folder->databasePath());
        if (cause == "busy") {
            // BEGIN IMMEDIATE takes the write lock at once. The transaction is left open on
            // purpose, so the lock is still held when ds tries to write.
            otherProgram.execSQL("BEGIN IMMEDIATE");
            otherProgram.execSQL("INSERT INTO tblTasks (tskDescription) VALUES ('не сохранено')");
        } else if (cause == "read-only") {
            // query_only applies to a single connection, so it has to be set through ds itself and
            // not through otherProgram.
            ds.execSQL("PRAGMA query_only = ON");
        } else if (cause == "not a database") {
            QFile file(m_folder->databasePath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // About 4 KB of text replaces the database. The QFile ends with this branch, which
            // flushes and closes it before ds runs its statement.
            file.write(QByteArray("Это не база данных, а просто текст.\n").repeated(64));
        } else if (cause == "full") {
            ds.execSQL("PRAGMA max_page_count = " + m_folder->stored("PRAGMA page_count").toString());
        }

        try {
            // 10000 Cyrillic letters take 20000 bytes in UTF-8, enough to need additional pages,
            // which is what makes the full case fail.
            ds.execSQL("INSERT INTO tblTasks (tskDescription) VALUES (?1)", {QString(10000, QChar(u'я'))});
            QFAIL("the write must be refused");
        } catch (const AppError &error) {
            QCOMPARE(error.text(), text + "\n" + detail);
        }
    }

    void cascadeIsAllOrNothing()
    {
        addTask("остаётся");
        TSqlite3Dataset ds;
        ds.setFileName(m_folder->databasePath());
        // The first statement would succeed alone; the second names a table that does not exist.
        // The count of 1 below shows that the first deletion was undone.
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 ds.execInTransaction({{"DELETE FROM tblTasks WHERE tskID = ?1", {1}},
                                                       {"DELETE FROM tblNoSuchTable WHERE x = ?1", {1}}}));
        QCOMPARE(stored("SELECT COUNT(*) FROM tblTasks"), QVariant(qlonglong(1)));

        // The same deletion now goes through on the same dataset, so the failure did not leave a
        // transaction open.
        ds.execInTransaction({{"DELETE FROM tblTasks WHERE tskID = ?1", {1}}});
        QCOMPARE(stored("SELECT COUNT(*) FROM tblTasks"), QVariant(qlonglong(0)));
    }

    // A write by any connection changes the stamp, a read does not; a file
    // that is no database has none, so it is never taken as unchanged.
    void stampFollowsWritesOnly()
    {
        const std::optional<DatabaseStamp> first = databaseStamp(m_folder->databasePath());
        QVERIFY(first);
        TSqlite3Dataset reader;
        useTable(reader, "tblTasks");
        QCOMPARE(databaseStamp(m_folder->databasePath()), first);

        addTask("Проверить огнетушители");
        const std::optional<DatabaseStamp> written = databaseStamp(m_folder->databasePath());
        QVERIFY(written);
        // The task was written by a dataset of its own, and the UPDATE below goes through the
        // folder. The counter must move after each, whichever connection wrote.
        QVERIFY(written->changeCounter != first->changeCounter);
        m_folder->exec("UPDATE tblTasks SET tskNote = 'x'");
        QVERIFY(databaseStamp(m_folder->databasePath())->changeCounter != written->changeCounter);

        QFile other(m_folder->filePath("notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        // 100 bytes is the length of the SQLite file header, so this file is turned down for its
        // content and not for being too short.
        other.write(QByteArray(100, 'x'));
        other.close();
        QCOMPARE(databaseStamp(other.fileName()), std::nullopt);
        // A missing file gives no stamp and throws nothing, so a caller can ask before the
        // database exists.
        QCOMPARE(databaseStamp(m_folder->filePath("missing.db")), std::nullopt);
    }

    void missingFileIsNotCreated()
    {
        ProgramFolder empty(ProgramFolder::Database::None);
        TSqlite3Dataset ds;
        ds.setFileName(empty.databasePath());
        ds.setTableName("tblTasks");
        // SQLite's default way of opening creates a missing file. Here open() must throw instead
        // and leave nothing behind, or a wrong path would look like an empty database.
        QVERIFY_THROWS_EXCEPTION(AppError, ds.open());
        QVERIFY(!QFile::exists(empty.databasePath()));
    }
};

QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
