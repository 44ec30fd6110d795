// The daily copies of the database: one a day at most, the newest kept,
// readable databases, and the restore's safety copies never removed.

#include "damageddatabase.h"
#include "data/apperror.h"
#include "data/databasebackups.h"
#include "data/sqlitehandle.h"
#include "programfolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QStringList backupNames(const ProgramFolder &folder)
{
    return QDir(folder.filePath("database/backups")).entryList(QDir::Files, QDir::Name);
}

QDateTime at(int day, int hour = 18)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, 30, 5));
}

} // namespace

class TestBackups : public QObject {
    Q_OBJECT

private slots:
    void oneCopyADayTheNewestKept()
    {
        ProgramFolder folder;
        const QString database = folder.databasePath();
        QVERIFY(QDir().mkpath(folder.filePath("database/backups")));
        QVERIFY(QFile::copy(database, folder.filePath("database/backups/orven.db.20261201-090000.bak")));

        QCOMPARE(DatabaseBackups::makeDailyBackup(database, 3, at(1)),
                 std::optional(folder.filePath("database/backups/orven-20261201-183005.arh")));
        QCOMPARE(DatabaseBackups::makeDailyBackup(database, 3, at(1, 23)), std::nullopt);
        for (int day = 2; day <= 5; ++day)
            QVERIFY(DatabaseBackups::makeDailyBackup(database, 3, at(day)));
        QCOMPARE(backupNames(folder),
                 (QStringList{"orven-20261203-183005.arh", "orven-20261204-183005.arh", "orven-20261205-183005.arh",
                              "orven.db.20261201-090000.bak"}));
        QCOMPARE(DatabaseBackups::listBackups(database).size(), 4);

        // A copy is a database of its own with the rows of the original.
        folder.exec("INSERT INTO tblProfessions (prfTitle) VALUES ('Слесарь')");
        QVERIFY(DatabaseBackups::makeDailyBackup(database, 3, at(6)));
        SqliteConnection copy(folder.filePath("database/backups/orven-20261206-183005.arh"),
                              SqliteConnection::Access::ReadOnly);
        SqliteStatement count(copy, "SELECT count(*) FROM tblProfessions WHERE prfTitle = 'Слесарь'");
        QVERIFY(count.step());
        QCOMPARE(count.value(0).toInt(), 1);

        QCOMPARE(DatabaseBackups::makeDailyBackup(database, 0, at(7)), std::nullopt);
        QVERIFY(!backupNames(folder).contains("orven-20261207-183005.arh"));
    }

    // A database that fails its integrity check gets no daily copy and
    // pushes none of the good ones out.
    void damagedDatabaseKeepsTheGoodCopies()
    {
        ProgramFolder folder;
        const QString database = folder.databasePath();
        QVERIFY(DatabaseBackups::makeDailyBackup(database, 2, at(1)));
        QVERIFY(DatabaseBackups::makeDailyBackup(database, 2, at(2)));
        failIntegrityCheck(database);

        QCOMPARE(DatabaseBackups::makeDailyBackup(database, 2, at(3)), std::nullopt);
        QCOMPARE(backupNames(folder), (QStringList{"orven-20261201-183005.arh", "orven-20261202-183005.arh"}));
    }

    // Restores within one second keep a safety copy each.
    void safetyCopiesOfOneSecondAreCounted()
    {
        ProgramFolder folder;
        const QString database = folder.databasePath();
        for (const QString name : {"orven.db.20261201-183005.bak", "orven.db.20261201-183005-1.bak"}) {
            QCOMPARE(DatabaseBackups::safetyCopyPath(database, at(1)), folder.filePath("database/backups/" + name));
            QVERIFY(QFile::copy(database, folder.filePath("database/backups/" + name)));
        }
        QCOMPARE(DatabaseBackups::safetyCopyPath(database, at(1)),
                 folder.filePath("database/backups/orven.db.20261201-183005-2.bak"));
    }

    // A database that cannot be copied is told, with no file left behind.
    void failedCopyIsTold()
    {
        ProgramFolder folder;
        QFile::remove(folder.databasePath());
        QVERIFY_THROWS_EXCEPTION(AppError, DatabaseBackups::makeDailyBackup(folder.databasePath(), 3, at(1)));
        QVERIFY(backupNames(folder).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBackups)
#include "tst_backups.moc"
