// The service program's window on a temporary program folder: the start
// without a database, compacting, backup and restore, and the two ways out.

#include "controls.h"
#include "damageddatabase.h"
#include "data/databasebackups.h"
#include "data/dataset.h"
#include "data/sqlitehandle.h"
#include "databasecheck.h"
#include "filesizelimit.h"
#include "importpage.h"
#include "olddatabases.h"
#include "programfolder.h"
#include "recordingshell.h"
#include "scriptedmessages.h"
#include "system/clock.h"
#include "testmain.h"
#include "tst_organization_rows.h"
#include "umain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <sqlite3.h>

#include <optional>

using namespace BaseKeep;

namespace {

// A file that can't be opened reads as empty, so a missing file and an empty one look alike here.
// Tests that must tell them apart also check that the file exists.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs one statement through a dataset that lives just for this call, so no dataset of the test is
// still around when the window under test works on the same file. Values are passed apart from the
// SQL text.
void execute(const QString &databaseFile, const QString &sql, const QVariantList &values = {})
{
    TSqlite3Dataset dataset;
    dataset.setFileName(databaseFile);
    dataset.execSQL(sql, values);
}

// Truncate drops what the file held before, so a shorter text leaves no tail of a longer one. A
// write that takes fewer bytes than given counts as a failure, as does a file that can't be
// opened.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// ReadWrite keeps the contents, where WriteOnly alone would empty the file, and setFileTime needs
// the file open. A failed QVERIFY returns from this helper but not from the test that called it;
// the failure is still recorded.
void setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Names of the files beside the database, hidden ones included and sorted, so a leftover journal
// or temporary file shows up in a comparison. Folders are left out, which is why the backups
// folder never appears in the expected lists.
QStringList databaseFolderFiles(const ProgramFolder &folder)
{
    return QDir(folder.filePath("database")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Each row becomes one string with its columns joined by a bar, so whole results compare as string
// lists. A row of the schema query reads like "table|tblTasks|CREATE TABLE ...", which content()
// takes apart again.
QStringList rows(SqliteConnection &database, const QString &sql)
{
    SqliteStatement statement(database, sql);
    QStringList rows;
    while (statement.step()) {
        QStringList values;
        for (int column = 0; column < statement.columnCount(); ++column)
            values << statement.value(column).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// The schema and every row of every table: what a copy of the database must
// hold, whatever bytes of its header SQLite rewrites.
QStringList content(const QString &databaseFile)
{
    // Read-only, so that looking at a database can't change the bytes that a test compares
    // afterwards.
    SqliteConnection database(databaseFile, SqliteConnection::Access::ReadOnly);
    const QString schemaSql = QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name");
    QStringList all = rows(database, schemaSql);
    // The schema is read a second time to give the loop a list of its own, since the other one
    // grows inside it. Section 1 of "table|tblTasks|CREATE TABLE ..." is tblTasks, the table whose
    // rows are added next; indexes and other entries count by their schema text alone.
    for (const QString &entry : rows(database, schemaSql)) {
        if (entry.startsWith(QLatin1String("table|")))
            all << rows(database, QStringLiteral("SELECT * FROM \"%1\"").arg(entry.section('|', 1, 1)));
    }
    return all;
}

// SQLite keeps this number in the file header. The upgrade tests read it as text and expect "2"
// once the window has brought an older database up to date.
QString userVersion(const QString &databaseFile)
{
    SqliteConnection database(databaseFile, SqliteConnection::Access::ReadOnly);
    return rows(database, QStringLiteral("PRAGMA user_version")).join('\n');
}

// SQLite answers with the single row "ok" when it finds nothing wrong, and otherwise with one row
// for each problem, which then shows in the failed comparison.
QString integrity(const QString &databaseFile)
{
    SqliteConnection database(databaseFile, SqliteConnection::Access::ReadOnly);
    return rows(database, QStringLiteral("PRAGMA integrity_check")).join('\n');
}

// A file that is no backup of this program's database, made from the database.
void writeFixture(const QString &kind, const QString &databaseFile, const QString &path)
{
    const QByteArray database = readAll(databaseFile);
    // The kinds differ in what SQLite makes of them: text and half a database can't be read as a
    // whole database, while an empty file, one with a table missing and a foreign one open without
    // error and must be told apart by their tables.
    if (kind == "text")
        QVERIFY(writeFile(path, QByteArray("Это не база данных.\n").repeated(300)));
    else if (kind == "truncated")
        QVERIFY(writeFile(path, database.left(database.size() / 2)));
    else if (kind == "empty")
        QVERIFY(writeFile(path, QByteArray()));
    else if (kind == "table missing") {
        // The copy comes first and the table is dropped from it afterwards, so the working
        // database keeps its tables. The temporary connection is closed at the end of its
        // statement, before the test hands the file to the window.
        QVERIFY(writeFile(path, database));
        SqliteConnection(path).exec("DROP TABLE tblTasks");
    } else {
        // The kind left over is "foreign": a sound SQLite file with a table that the program
        // doesn't know. It is made with the plain SQLite calls, without the program's own
        // connection class.
        sqlite3 *foreign = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &foreign), SQLITE_OK);
        const int created = sqlite3_exec(foreign, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('x')",
                                         nullptr, nullptr, nullptr);
        // Closed before the result is compared, because a failed QCOMPARE returns at once and
        // would leave the handle open.
        sqlite3_close(foreign);
        QCOMPARE(created, SQLITE_OK);
    }
}

// The question before a restore, naming the copy and its time.
QString restoreQuestion(const QString &copy, const QString &time)
{
    // Both values go in with one arg call, which fills the two places in a single pass; a percent
    // sign in a file name is therefore not taken for a place of its own. The time has no seconds:
    // 09:26:53 is given as "09:26".
    return QStringLiteral("Восстановить базу данных из копии «%1» от %2?\nТекущая база будет заменена.")
        .arg(copy, time);
}

// The box that ends a backup, naming the copy.
QString backupSaved(const QString &path)
{
    return QStringLiteral("Копия успешно сохранена!\nФайл копии:\n") + QDir::toNativeSeparators(path);
}

// The time given to copies that a test restores. It appears as "14.03.2023 09:26" in the question
// and as 20230314-092653 in the name of a daily copy, so both texts can be written out in the
// tests.
const QDateTime kBackupTime(QDate(2023, 3, 14), QTime(9, 26, 53));
// The moment of every restore: its safety copy is named after it.
const QDateTime kRestoreTime(QDate(2024, 1, 2), QTime(3, 4, 5));
// Follows from kRestoreTime: 2 January 2024, 03:04:05 gives 20240102-030405. Change one and the
// other must follow. A second safety copy at the same fixed moment gets "-1" before ".bak".
const QString kSafetyCopy = QStringLiteral("orven.db.20240102-030405.bak");
// Part of the warning about a locked database; the test looks for it inside the whole text.
const QString kBusyText = QStringLiteral("база данных занята другой программой");

} // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// run. A slot whose name ends in _data fills a table, and the test of that name runs once for each
// row. Each test builds its own ProgramFolder, so none relies on what another left behind.
class TestBaseKeep : public QObject {
    Q_OBJECT

private slots:
    // Fixed before each test and each data row, so the names of safety copies and the proposed
    // backup name are known in advance. File times still come from the real clock, which is why
    // some tests set them by hand.
    void init() { Clock::setFixedNow(kRestoreTime); }
    // Ends the fixed time that init set, also after a test that failed halfway.
    void cleanup() { Clock::setFixedNow(std::nullopt); }

    void missingDatabaseEndsTheProgram()
    {
        ProgramFolder folder(ProgramFolder::Database::TemplateOnly);
        // Declared before the window, because the constructor already looks for the database and
        // reports what it finds. The other tests that read start messages keep the same order.
        ScriptedMessages messages;
        TfrmMain main(folder.path());

        QCOMPARE(messages.texts(), QStringList{"База данных Orven 2.0 не обнаружена!"});
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QVERIFY(!main.DBFound);
        QCOMPARE(control<QComboBox>(&main, "cmbOrganization")->count(), 0);
        main.show();
        // A window that closes itself may do so through a queued event, so the event loop gets a
        // turn before visibility is checked.
        QCoreApplication::processEvents();
        QVERIFY(!main.isVisible());
    }

    void startsOnTheServicePage()
    {
        ProgramFolder folder;
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        // A child widget counts as visible only while its window is shown. Without this call the
        // checks below that the title and the progress bar are hidden would pass whatever their
        // own state.
        main.show();
        QCoreApplication::processEvents();

        QVERIFY(messages.shown().isEmpty());
        QVERIFY(main.isVisible());
        QCOMPARE(main.DBFileName, folder.databasePath());
        QCOMPARE(control<QTabWidget>(&main, "pgcMain")->currentWidget(), control<QWidget>(&main, "tshServiceDB"));
        QCOMPARE(main.size(), QSize(800, 539));
        const QProgressBar *progress = control<QProgressBar>(&main, "ProgressBar");
        QVERIFY(!control<QLabel>(&main, "lblProcTitle")->isVisible());
        QVERIFY(!progress->isVisible());
        QCOMPARE(progress->maximum(), 0); // marquee
    }

    // Larger for long lists, never smaller than its design size.
    void windowResizesDownToItsDesignSize()
    {
        ProgramFolder folder;
        TfrmMain main(folder.path());
        main.show();

        main.resize(1200, 800);
        QCOMPARE(main.size(), QSize(1200, 800));
        // A widget can't be resized below its minimum size; both sides asked for here are too
        // small, so both come back to the design size.
        main.resize(500, 300);
        QCOMPARE(main.size(), QSize(800, 539));
    }

    void backupThenRestoreGivesTheBackedUpDatabase()
    {
        ProgramFolder folder;
        addOrganization(folder.databasePath(), "Сохранённая");
        const QStringList backedUp = content(folder.databasePath());
        const QString backup = folder.filePath("copy.arh");
        ScriptedMessages messages;
        // Two answers in the order they are used: the first is the name to save under, the second
        // the file to restore from.
        messages.answerFileNames({backup, backup});
        TfrmMain main(folder.path());
        // Two seconds are taken off so that a file system with coarse times can't put the new copy
        // before this moment. The real clock is used because the file time comes from it, not from
        // the fixed Clock.
        const QDateTime beforeBackup = QDateTime::currentDateTime().addSecs(-2);

        main.btnCreateArchiveClick();
        QCOMPARE(messages.texts(), QStringList{backupSaved(backup)});
        QCOMPARE(messages.shown().last().kind, MessageKind::Plain);
        // Contents are compared rather than bytes, since a copy may hold the same schema and rows
        // with a different header.
        QCOMPARE(content(backup), backedUp);
        QCOMPARE(integrity(backup), QString("ok"));
        QVERIFY(QFileInfo(backup).lastModified() >= beforeBackup);
        QVERIFY(!control<QLabel>(&main, "lblProcTitle")->isVisible());

        // Gives the copy a known time, which the question must name and the restored database must
        // take over.
        setModified(backup, kBackupTime);
        addOrganization(folder.databasePath(), "Добавленная после копии");
        // Taken after the second organization is added: this is the state that the restore
        // replaces, and the safety copy must match it byte for byte.
        const QByteArray replaced = readAll(folder.databasePath());
        // Forgets the messages of the backup so the next comparison sees those of the restore
        // alone. The second file name given above is still waiting to be used.
        messages.clear();
        messages.answerQuestions({true});
        main.btnRestoreClick();

        const QString safetyCopy = folder.filePath("database/backups/" + kSafetyCopy);
        QCOMPARE(
            messages.texts(),
            (QStringList{restoreQuestion("copy.arh", "14.03.2023 09:26"),
                         "Копия успешно восстановлена!\nФайл копии:\n" + QDir::toNativeSeparators(backup)
                             + "\nПрежняя база данных сохранена в файле:\n" + QDir::toNativeSeparators(safetyCopy)}));
        QCOMPARE(messages.shown().last().kind, MessageKind::Plain);
        QCOMPARE(content(folder.databasePath()), backedUp);
        // The restored database carries the time of the copy, not the moment of the restore.
        QCOMPARE(QFileInfo(folder.databasePath()).lastModified(), kBackupTime);
        QCOMPARE(organizationNames(folder.databasePath()), QStringList{"Сохранённая"});
        QCOMPARE(readAll(safetyCopy), replaced);
        // Nothing but the template and the database is left beside each other: no temporary file
        // and no journal.
        QCOMPARE(databaseFolderFiles(folder), (QStringList{"db.tml", "orven.db"}));
        QCOMPARE(QDir(folder.filePath("database/backups")).entryList(QDir::Files), QStringList{kSafetyCopy});
    }

    // A database of the first version is upgraded when the window opens,
    // after a copy equal to it that the list of copies then shows.
    void olderDatabaseUpgradedAtStart()
    {
        ProgramFolder folder(ProgramFolder::Database::TemplateOnly);
        OldDatabases::makeVersionOneFile(folder.databasePath());
        addOrganization(folder.databasePath(), "Старая");
        // Read before the window opens, because its constructor does the upgrade.
        const QByteArray before = readAll(folder.databasePath());
        ScriptedMessages messages;
        TfrmMain main(folder.path());

        const QString safetyCopy = folder.filePath("database/backups/" + kSafetyCopy);
        QCOMPARE(
            messages.texts(),
            QStringList{"База данных обновлена до версии 2; копия прежней: " + QDir::toNativeSeparators(safetyCopy)});
        QCOMPARE(messages.shown().first().kind, MessageKind::Information);
        QCOMPARE(readAll(safetyCopy), before);
        QCOMPARE(userVersion(folder.databasePath()), QString("2"));
        QCOMPARE(organizationNames(folder.databasePath()), QStringList{"Старая"});
        // The upgrade's copy is made and the list filled within the constructor, so the list shows
        // the copy without any further step. Column 2 holds the file name.
        auto *list = control<QTreeWidget>(&main, "lstBackups");
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(2), kSafetyCopy);
    }

    // A copy of the first version restores, and is then upgraded with its
    // own safety copy beside the restore's.
    void olderBackupRestoresAndIsUpgraded()
    {
        ProgramFolder folder;
        addOrganization(folder.databasePath(), "Новая");
        const QString backup = folder.filePath("old.arh");
        OldDatabases::makeVersionOneFile(backup);
        addOrganization(backup, "Из старой копии");
        ScriptedMessages messages;
        messages.answerFileNames({backup});
        TfrmMain main(folder.path());
        // The folder's own database needs no upgrade, so opening the window says nothing. The
        // upgrade message further down therefore comes from the restored copy.
        QVERIFY(messages.texts().isEmpty());

        messages.answerQuestions({true});
        main.btnRestoreClick();
        // The file time of this copy isn't set, so the question is compared only up to where the
        // time begins.
        QVERIFY(messages.texts().value(0).startsWith("Восстановить базу данных из копии «old.arh» от "));
        const QString restoreCopy = folder.filePath("database/backups/" + kSafetyCopy);
        // The clock stands still, so the restore and the upgrade ask for the same name within one
        // test. The restore takes it first and the upgrade's copy gets "-1".
        const QString upgradeCopy = folder.filePath("database/backups/orven.db.20240102-030405-1.bak");
        QCOMPARE(messages.texts().mid(1),
                 (QStringList{
                     "Копия успешно восстановлена!\nФайл копии:\n" + QDir::toNativeSeparators(backup)
                         + "\nПрежняя база данных сохранена в файле:\n" + QDir::toNativeSeparators(restoreCopy),
                     "База данных обновлена до версии 2; копия прежней: " + QDir::toNativeSeparators(upgradeCopy)}));
        // What the upgrade saved is the first-version database just restored, not the one that the
        // restore replaced; that one is in restoreCopy.
        QCOMPARE(content(upgradeCopy), content(backup));
        QCOMPARE(userVersion(folder.databasePath()), QString("2"));
        QCOMPARE(organizationNames(folder.databasePath()), QStringList{"Из старой копии"});
    }

    // The copies in the backups folder are listed with their date and size;
    // the chosen one restores, and the replaced database joins the list.
    void listedCopyRestores()
    {
        ProgramFolder folder;
        addOrganization(folder.databasePath(), "Из копии");
        // The copy is made between the two organizations, so it holds the first alone. After a
        // restore the list of names tells which state the database is in. The time passed in
        // becomes part of the file name.
        const QString daily = *DatabaseBackups::makeDailyBackup(folder.databasePath(), 10, kBackupTime);
        // The name of the copy comes from the time passed above, while the question shows the time
        // of the file; both are set to the same moment here.
        setModified(daily, kBackupTime);
        addOrganization(folder.databasePath(), "После копии");
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        auto *list = control<QTreeWidget>(&main, "lstBackups");
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(2), "orven-20230314-092653.arh");
        QVERIFY(list->topLevelItem(0)->text(1).endsWith(" кБ"));

        // With no row chosen the button asks for a choice and leaves the database alone, which the
        // two names still present confirm.
        control<QPushButton>(&main, "btnRestoreListed")->click();
        QCOMPARE(messages.texts(), QStringList{"Выберите копию в списке."});
        QCOMPARE(organizationNames(folder.databasePath()), (QStringList{"Из копии", "После копии"}));

        messages.clear();
        messages.answerQuestions({true});
        // No file name is scripted in this test: the chosen row supplies the path, and the dialog
        // isn't needed.
        list->setCurrentItem(list->topLevelItem(0));
        control<QPushButton>(&main, "btnRestoreListed")->click();
        QCOMPARE(messages.texts().value(0), restoreQuestion("orven-20230314-092653.arh", "14.03.2023 09:26"));
        // Only the start is compared, as the text goes on to name the safety copy.
        QVERIFY(messages.texts().value(1).startsWith("Копия успешно восстановлена!\nФайл копии:\n"
                                                     + QDir::toNativeSeparators(daily)));
        QCOMPARE(organizationNames(folder.databasePath()), QStringList{"Из копии"});
        QStringList listed;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            listed << list->topLevelItem(i)->text(2);
        // The order in the list isn't what is tested, so names are sorted on both sides. "orven-"
        // comes before "orven.db" because the hyphen sorts before the dot.
        listed.sort();
        QCOMPARE(listed, (QStringList{"orven-20230314-092653.arh", kSafetyCopy}));
    }

    // The database is replaced only once the user says so: No, Escape and
    // the close box keep it, with no safety copy made.
    void restoreAsksFirst_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::newRow("chosen file") << false;
        QTest::newRow("listed copy") << true;
    }

    void restoreAsksFirst()
    {
        QFETCH(bool, listed);
        ProgramFolder folder;
        addOrganization(folder.databasePath(), "Из копии");
        const QString daily = *DatabaseBackups::makeDailyBackup(folder.databasePath(), 10, kBackupTime);
        setModified(daily, kBackupTime);
        addOrganization(folder.databasePath(), "После копии");
        const QByteArray before = readAll(folder.databasePath());
        ScriptedMessages messages;
        // Used by the "chosen file" row alone; the listed copy is chosen in the list below. Both
        // are prepared for both rows, so the button clicked is the one difference. No answer to
        // the question is scripted, and the outcome must be that of a refusal.
        messages.answerFileNames({daily});
        TfrmMain main(folder.path());
        main.show();
        auto *list = control<QTreeWidget>(&main, "lstBackups");
        list->setCurrentItem(list->topLevelItem(0));

        QTest::mouseClick(control<QPushButton>(&main, listed ? "btnRestoreListed" : "btnRestore"), Qt::LeftButton);

        QCOMPARE(messages.texts(), QStringList{restoreQuestion("orven-20230314-092653.arh", "14.03.2023 09:26")});
        QCOMPARE(messages.shown().first().kind, MessageKind::Question);
        QCOMPARE(readAll(folder.databasePath()), before);
        // Just the daily copy is there: a safety copy made before the answer would appear beside
        // it.
        QCOMPARE(QDir(folder.filePath("database/backups")).entryList(QDir::Files),
                 QStringList{"orven-20230314-092653.arh"});
        QCOMPARE(list->topLevelItemCount(), 1);
        QVERIFY(!control<QLabel>(&main, "lblProcTitle")->isVisible());
    }

    void backupFileName_data()
    {
        // What the dialog returns, what file must then exist, and what that file held before;
        // empty bytes mean that there was no file. "copy" must be written as "copy.arh".
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("existing");
        QTest::newRow("with extension") << "copy.arh" << "copy.arh" << QByteArray();
        QTest::newRow("extension added") << "copy" << "copy.arh" << QByteArray();
        QTest::newRow("existing file replaced") << "copy.arh" << "copy.arh" << QByteArray(100000, 'x');
    }

    void backupFileName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(QByteArray, existing);
        ProgramFolder folder;
        if (!existing.isEmpty())
            QVERIFY(writeFile(folder.filePath(written), existing));
        ScriptedMessages messages;
        messages.answerFileNames({folder.filePath(chosen)});
        TfrmMain main(folder.path());

        main.btnCreateArchiveClick();

        QCOMPARE(messages.texts(), QStringList{backupSaved(folder.filePath(written))});
        // Replacing an existing file must leave nothing of its old bytes: a remainder of the
        // 100000 letters would keep the file from reading as the database does.
        QCOMPARE(content(folder.filePath(written)), content(folder.databasePath()));
        // The dialog proposed a name of the program, the copy and the day.
        QCOMPARE(messages.proposedNames(),
                 QStringList{"Orven - копия базы данных - " + kRestoreTime.date().toString("dd.MM.yyyy") + ".arh"});
    }

    // A copy that fails leaves the file of the chosen name as it was, or none.
    void failedBackupLeavesNoPartialFile_data()
    {
        // The target is a path inside the program folder. Empty existing bytes mean no earlier
        // file, a diskRoom of 0 means no limit on file size, and the reason is a piece of text
        // that the error must contain.
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("databaseGone");
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<qint64>("diskRoom");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder missing") << "missing/copy.arh" << false << QByteArray() << qint64(0) << "не найдена";
        QTest::newRow("database gone") << "copy.arh" << true << QByteArray("earlier copy") << qint64(0) << "orven.db";
        QTest::newRow("disk full") << "copy.arh" << false << QByteArray("earlier copy") << qint64(4096)
                                   << "диск заполнен";
    }

    void failedBackupLeavesNoPartialFile()
    {
        QFETCH(QString, target);
        QFETCH(bool, databaseGone);
        QFETCH(QByteArray, existing);
        QFETCH(qint64, diskRoom);
        QFETCH(QString, reason);
        // Just the row with a limit depends on the platform being able to set one; the other rows
        // run everywhere.
        if (diskRoom)
            SKIP_WITHOUT_FILE_SIZE_LIMIT();
        ProgramFolder folder;
        const QString path = folder.filePath(target);
        if (!existing.isEmpty())
            QVERIFY(writeFile(path, existing));
        ScriptedMessages messages;
        messages.answerFileNames({path});
        TfrmMain main(folder.path());
        // Removed after the window has opened, since a database missing at the start would end the
        // program before any backup.
        if (databaseGone)
            QVERIFY(QFile::remove(folder.databasePath()));

        {
            // The limit lasts for the inner block, around the click alone. Held any longer, it
            // would also bear on whatever the rest of the test writes.
            std::optional<FileSizeLimit> limit;
            if (diskRoom)
                limit.emplace(diskRoom);
            main.btnCreateArchiveClick();
        }

        QCOMPARE(messages.texts().size(), 1);
        QVERIFY2(messages.texts().first().startsWith("При сохранении произошла ошибка!\n")
                     && messages.texts().first().contains(reason),
                 qPrintable(messages.texts().first()));
        QCOMPARE(messages.shown().last().kind, MessageKind::Error);
        QCOMPARE(QFileInfo::exists(path), !existing.isEmpty());
        QCOMPARE(readAll(path), existing);
        // Counts the files in the folder of the target. For "copy.arh" that is the earlier copy
        // alone, so 1, and a temporary file left behind would make it 2. The folder "missing"
        // doesn't exist and gives 0, which also shows that the backup didn't fill it.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).size(), existing.isEmpty() ? 0 : 1);
    }

    void restoreFromUnreadableFileKeepsTheDatabase_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("no such file") << "missing.arh";
        // The program folder has a folder of this name, so the path exists but can't be opened as
        // a file. This is a different failure from a path that isn't there.
        QTest::newRow("a folder") << "database";
    }

    void restoreFromUnreadableFileKeepsTheDatabase()
    {
        QFETCH(QString, source);
        ProgramFolder folder;
        addOrganization(folder.databasePath(), "Рабочая");
        // An old time on the database shows up even a rewrite with the same bytes, which comparing
        // contents would miss.
        setModified(folder.databasePath(), kBackupTime);
        const QByteArray before = readAll(folder.databasePath());
        ScriptedMessages messages;
        messages.answerFileNames({folder.filePath(source)});
        TfrmMain main(folder.path());

        main.btnRestoreClick();

        // A single message, the error: the failure comes before the question is asked, and so no
        // answer is scripted.
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY2(messages.texts().first().startsWith("При восстановлении произошла ошибка!\n"),
                 qPrintable(messages.texts().first()));
        QCOMPARE(messages.shown().last().kind, MessageKind::Error);
        QCOMPARE(readAll(folder.databasePath()), before);
        QCOMPARE(QFileInfo(folder.databasePath()).lastModified(), kBackupTime);
        QCOMPARE(databaseFolderFiles(folder), (QStringList{"db.tml", "orven.db"}));
    }

    // The chosen file is checked before anything is replaced.
    void restoreOfWrongFileIsRefused_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("said");
        const QString damaged = QStringLiteral("повреждён или не является базой данных");
        const QString foreign = QStringLiteral("не является копией базы данных Orven 2.0");
        QTest::newRow("text file") << "text" << damaged;
        QTest::newRow("truncated database") << "truncated" << damaged;
        // SQLite opens a file of zero length as a database without tables, so it isn't called
        // damaged; it fails for lack of the program's tables, like a foreign database.
        QTest::newRow("empty file") << "empty" << foreign;
        QTest::newRow("another program's database") << "foreign" << foreign;
        QTest::newRow("a table missing") << "table missing" << foreign;
    }

    void restoreOfWrongFileIsRefused()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, said);
        ProgramFolder folder;
        addOrganization(folder.databasePath(), "Рабочая");
        const QString chosen = folder.filePath("chosen.arh");
        writeFixture(fixture, folder.databasePath(), chosen);
        const QByteArray before = readAll(folder.databasePath());
        ScriptedMessages messages;
        messages.answerFileNames({chosen});
        TfrmMain main(folder.path());

        main.btnRestoreClick();

        // One message means that the refusal comes in place of the question, not after it.
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        const QString text = messages.texts().first();
        QVERIFY2(text.contains(said) && text.contains(QDir::toNativeSeparators(chosen))
                     && text.contains("база данных не изменена"),
                 qPrintable(text));
        QCOMPARE(readAll(folder.databasePath()), before);
        QCOMPARE(databaseFolderFiles(folder), (QStringList{"db.tml", "orven.db"}));
        QVERIFY(!control<QLabel>(&main, "lblProcTitle")->isVisible());
    }

    // SQLite's own locks keep a restore off a database another program is
    // writing; it neither waits for ever nor leaves anything half done.
    void restoreWhileAnotherProgramWritesIsRefused()
    {
        ProgramFolder folder;
        addOrganization(folder.databasePath(), "Рабочая");
        const QString backup = folder.filePath("copy.arh");
        QVERIFY(QFile::copy(folder.databasePath(), backup));
        // Added after the copy was taken, so a restore that went through would lose this name and
        // be noticed.
        addOrganization(folder.databasePath(), "Вторая");
        const QByteArray before = readAll(folder.databasePath());
        SqliteConnection other(folder.databasePath());
        // BEGIN IMMEDIATE takes the write lock at once but still lets others read, so the window
        // can open on the database while a restore can't write to it.
        other.exec("BEGIN IMMEDIATE");
        other.exec("INSERT INTO tblOrganizations (orgShortName) VALUES ('Чужая')");
        ScriptedMessages messages;
        messages.answerFileNames({backup});
        messages.answerQuestions({true});
        TfrmMain main(folder.path());

        main.btnRestoreClick();

        // The question and then the warning: the lock is met after the user has agreed.
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown().last().kind, MessageKind::Warning);
        QVERIFY2(messages.texts().last().contains(kBusyText), qPrintable(messages.texts().last()));
        // The other connection's insert isn't committed yet, so the file must still hold the bytes
        // read before it.
        QCOMPARE(readAll(folder.databasePath()), before);
        QVERIFY(!QFileInfo::exists(folder.filePath("database/backups/" + kSafetyCopy)));
        // The other program's transaction must come through the refused restore unharmed: it
        // commits, and its row joins the two earlier ones.
        other.exec("COMMIT");
        QCOMPARE(organizationNames(folder.databasePath()), (QStringList{"Рабочая", "Вторая", "Чужая"}));
        QCOMPARE(integrity(folder.databasePath()), QString("ok"));
    }

    // The copy holds what was committed when it was taken, whole.
    void backupWhileAnotherProgramUsesTheDatabase_data()
    {
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("statement");
        // A plain BEGIN takes no lock by itself; the SELECT after it takes the read lock. BEGIN
        // IMMEDIATE takes the write lock before the INSERT runs.
        QTest::newRow("reading") << "BEGIN" << "SELECT count(*) FROM tblOrganizations";
        QTest::newRow("writing") << "BEGIN IMMEDIATE" << "INSERT INTO tblOrganizations (orgShortName) VALUES ('Чужая')";
    }

    void backupWhileAnotherProgramUsesTheDatabase()
    {
        QFETCH(QString, begin);
        QFETCH(QString, statement);
        ProgramFolder folder;
        addOrganization(folder.databasePath(), "Рабочая");
        // Read before the other connection starts, so it lacks the row that the "writing" case
        // inserts but hasn't committed.
        const QStringList committed = content(folder.databasePath());
        SqliteConnection other(folder.databasePath());
        other.exec(begin);
        // The temporary statement is gone at the end of this line, but the transaction that it ran
        // in stays open, and its lock stays with it until the COMMIT after the backup.
        SqliteStatement(other, statement).step();
        const QString backup = folder.filePath("copy.arh");
        ScriptedMessages messages;
        messages.answerFileNames({backup});
        TfrmMain main(folder.path());

        main.btnCreateArchiveClick();

        QCOMPARE(messages.texts(), QStringList{backupSaved(backup)});
        other.exec("COMMIT");
        QCOMPARE(integrity(backup), QString("ok"));
        QCOMPARE(content(backup), committed);
    }

    // Every database the program makes holds the tables a restore asks for.
    void checkedTablesAreTheProgramTables()
    {
        SqliteConnection database(ProgramFolder::buildTemplatePath(), SqliteConnection::Access::ReadOnly);
        // Leaves out the tables that SQLite makes for itself, such as sqlite_sequence. The lists
        // are compared whole, so a table added to the template must be added to
        // DatabaseCheck::programTables() as well, and one removed must go from both.
        QStringList tables = rows(database, "SELECT name FROM sqlite_master WHERE type = 'table' "
                                            "AND name NOT LIKE 'sqlite%'");
        QStringList checked = DatabaseCheck::programTables();
        tables.sort();
        checked.sort();
        QCOMPARE(checked, tables);
    }

    void cancelledDialogDoesNothing_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("backup") << false;
        QTest::newRow("restore") << true;
    }

    void cancelledDialogDoesNothing()
    {
        QFETCH(bool, restore);
        ProgramFolder folder;
        const QByteArray before = readAll(folder.databasePath());
        // No file name is scripted, which stands for a dialog that the user cancelled.
        ScriptedMessages messages;
        TfrmMain main(folder.path());

        QTest::mouseClick(control<QPushButton>(&main, restore ? "btnRestore" : "btnCreateArchive"), Qt::LeftButton);

        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(readAll(folder.databasePath()), before);
        // Looks at the program folder itself, where a backup would have been saved; the database
        // lies in a folder below it and isn't counted.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 0);
    }

    void compactingShrinksTheDatabase()
    {
        ProgramFolder folder;
        // 200 names of 2000 Cyrillic letters, two bytes each in UTF-8, make about 800000 bytes of
        // text. Deleting the rows leaves their pages in the file as free space, so the size
        // measured below is still large and there is something to win back.
        for (int i = 0; i < 200; ++i)
            addOrganization(folder.databasePath(), QString(2000, QChar(u'я')));
        execute(folder.databasePath(), QStringLiteral("DELETE FROM tblOrganizations"));
        addOrganization(folder.databasePath(), "Оставшаяся");
        const qint64 before = QFileInfo(folder.databasePath()).size();
        ScriptedMessages messages;
        TfrmMain main(folder.path());

        QTest::mouseClick(control<QPushButton>(&main, "btnShrinkDB"), Qt::LeftButton);

        QCOMPARE(messages.texts(), QStringList{"База данных успешно сжата!"});
        QCOMPARE(messages.shown().last().kind, MessageKind::Plain);
        // A quarter is a wide margin: one short name remains out of all that text, so the test
        // doesn't depend on the exact size of an empty database.
        QVERIFY2(QFileInfo(folder.databasePath()).size() < before / 4, qPrintable(QString::number(before)));
        QCOMPARE(organizationNames(folder.databasePath()), QStringList{"Оставшаяся"});
        QVERIFY(!control<QLabel>(&main, "lblProcTitle")->isVisible());
    }

    void refusedCompactingReachesTheErrorReport()
    {
        ProgramFolder folder;
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        main.show();
        SqliteConnection other(folder.databasePath());
        // Taken after the window has opened, because an exclusive lock in SQLite's rollback
        // journal mode keeps other connections from reading too. The word "locked" checked below
        // comes from SQLite's own message.
        other.exec("BEGIN EXCLUSIVE");

        QTest::mouseClick(control<QPushButton>(&main, "btnShrinkDB"), Qt::LeftButton);

        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QVERIFY2(messages.texts().first().contains("locked"), qPrintable(messages.texts().first()));
        const QLabel *process = control<QLabel>(&main, "lblProcTitle");
        // When compacting ends in an error, the title of the step stays on the window with its
        // text, unlike after a success or a warning. The window was shown first, so that the label
        // can count as visible.
        QVERIFY(process->isVisible());
        QCOMPARE(process->text(), QString("Сжатие базы данных..."));
    }

    void damagedDatabaseIsNotCompacted_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::newRow("failing its check") << true;
        QTest::newRow("not a database") << false;
    }

    void damagedDatabaseIsNotCompacted()
    {
        QFETCH(bool, readable);
        ProgramFolder folder;
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        main.show();
        // Damaged after the window has opened, so the one message counted below is the answer to
        // the click and not a report from the start. The first kind can still be read but fails
        // SQLite's check; the second has no SQLite header at all.
        if (readable)
            failIntegrityCheck(folder.databasePath());
        else
            QVERIFY(writeFile(folder.databasePath(), QByteArray(4096, 'x')));
        const QByteArray before = readAll(folder.databasePath());

        QTest::mouseClick(control<QPushButton>(&main, "btnShrinkDB"), Qt::LeftButton);

        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        QCOMPARE(messages.texts().first(), "База данных повреждена, сжатие отменено: "
                                               + QDir::toNativeSeparators(folder.databasePath()));
        QCOMPARE(readAll(folder.databasePath()), before);
        QVERIFY(!control<QLabel>(&main, "lblProcTitle")->isVisible());
    }

    // A copy of a damaged database may still be wanted: it is made, with a
    // warning that the database is damaged.
    void backupOfDamagedDatabaseWarns()
    {
        ProgramFolder folder;
        addOrganization(folder.databasePath(), "Повреждённая");
        // This damage is done before the window opens, yet one message is expected in all: the
        // start says nothing of it, and the backup gives the warning. The names can still be read,
        // from the copy as well.
        failIntegrityCheck(folder.databasePath());
        const QString backup = folder.filePath("copy.arh");
        ScriptedMessages messages;
        messages.answerFileNames({backup});
        TfrmMain main(folder.path());

        main.btnCreateArchiveClick();

        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        QVERIFY2(messages.texts().first().contains("база данных повреждена"), qPrintable(messages.texts().first()));
        QVERIFY(messages.texts().first().contains(QDir::toNativeSeparators(backup)));
        QCOMPARE(organizationNames(backup), QStringList{"Повреждённая"});
    }

    void damagedDatabaseCanBeRestored()
    {
        ProgramFolder folder;
        addOrganization(folder.databasePath(), "Из копии");
        const QString backup = folder.filePath("copy.arh");
        QVERIFY(QFile::copy(folder.databasePath(), backup));
        // Unlike a database that merely fails its check, this one can't be read at all. The start
        // reports it once but keeps the window open, since a restore from here is the way back.
        QVERIFY(writeFile(folder.databasePath(), QByteArray(4096, 'x')));
        ScriptedMessages messages;
        messages.answerFileNames({backup});
        TfrmMain main(folder.path());
        main.show();
        QCoreApplication::processEvents();
        QVERIFY(main.isVisible());
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY2(messages.texts().first().contains("not a database"), qPrintable(messages.texts().first()));

        messages.answerQuestions({true});
        main.btnRestoreClick();

        QVERIFY2(messages.texts().last().startsWith("Копия успешно восстановлена!"), qPrintable(messages.texts().last()));
        QCOMPARE(organizationNames(folder.databasePath()), QStringList{"Из копии"});
        // The safety copy keeps even unreadable bytes exactly as they were, so replacing a damaged
        // database loses nothing of it.
        QCOMPARE(readAll(folder.filePath("database/backups/" + kSafetyCopy)), QByteArray(4096, 'x'));
    }

    void closeAndRunStartsTheMainProgram_data()
    {
        // The result that the recorded shell gives for the start: 0 for success, anything else for
        // a failure. Qt Test finds this table by its name, though another test stands between it
        // and the test it serves.
        QTest::addColumn<int>("startError");
        QTest::newRow("started") << 0;
        QTest::newRow("main program missing") << 1;
    }

    // A restore that finds the disk full puts no short file in place of the
    // database (here a damaged one, which is replaced whole) and says why.
    void restoreOnAFullDiskKeepsTheDatabase()
    {
        SKIP_WITHOUT_FILE_SIZE_LIMIT();
        ProgramFolder folder;
        addOrganization(folder.databasePath(), "Из копии");
        const QString backup = folder.filePath("copy.arh");
        QVERIFY(QFile::copy(folder.databasePath(), backup));
        const QByteArray damaged(4096, 'x');
        QVERIFY(writeFile(folder.databasePath(), damaged));
        ScriptedMessages messages;
        messages.answerFileNames({backup});
        TfrmMain main(folder.path());

        // Scripted after the window has opened and reported the damaged database. The checks below
        // look at the last message, past that report and the question.
        messages.answerQuestions({true});
        {
            // One limit for each file, 4096 bytes below the size of the copy, so the new database
            // can't be written in full. The old one is just 4096 bytes long.
            FileSizeLimit limit(QFileInfo(backup).size() - 4096);
            main.btnRestoreClick();
        }

        QCOMPARE(messages.shown().last().kind, MessageKind::Error);
        QCOMPARE(messages.texts().last(),
                 QStringLiteral("При восстановлении произошла ошибка!\n"
                                "Ошибка записи файла %1: диск заполнен")
                     .arg(folder.databasePath()));
        QCOMPARE(readAll(folder.databasePath()), damaged);
        // After the failure no safety copy is left either; the damaged database itself is still in
        // place.
        QCOMPARE(QDir(folder.filePath("database/backups")).entryList(QDir::Files), QStringList());
    }

    void closeAndRunStartsTheMainProgram()
    {
        QFETCH(int, startError);
        ProgramFolder folder;
        ShellRecording shell;
        // Set before the click, as the window asks the shell to start the main program while
        // handling it.
        shell->startError = startError;
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        main.show();

        QTest::mouseClick(control<QPushButton>(&main, "btnCloseAndRun"), Qt::LeftButton);

        // The recorder notes the program and its working folder with a bar between them. Both rows
        // expect the same: the start is tried once, the window closes and no message appears, even
        // when the start fails.
        QCOMPARE(shell->started, QStringList{executablePath(folder.path(), "Orven02") + "|" + folder.path()});
        QVERIFY(!main.isVisible());
        QVERIFY(messages.shown().isEmpty());
    }

    void closeEndsTheProgram()
    {
        ProgramFolder folder;
        ShellRecording shell;
        TfrmMain main(folder.path());
        main.show();

        QTest::mouseClick(control<QPushButton>(&main, "btnClose"), Qt::LeftButton);

        QVERIFY(!main.isVisible());
        // This is what sets the two ways out apart: both close the window, but this button starts
        // nothing.
        QVERIFY(shell->started.isEmpty());
    }
};

// Supplies the main function that runs the class. The moc output is included below it because a
// class with Q_OBJECT that is defined in a source file needs its generated code in that same file.
ORVEN_TEST_MAIN(TestBaseKeep)
#include "tst_basekeep.moc"
