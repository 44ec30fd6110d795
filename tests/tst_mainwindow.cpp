// Start-up of the main program, its settings file and the navigation
// between its pages, run on a temporary program folder.

#include "app/databasefile.h"
#include "app/mdlMain.h"
#include "app/mdlsplah.h"
#include "control/pagecontrol.h"
#include "controls.h"
#include "data/apperror.h"
#include "data/pgconnection.h"
#include "kit/appsettings.h"
#include "kit/savednotice.h"
#include "olddatabases.h"
#include "organizations/pageorganization.h"
#include "pgtestschema.h"
#include "programfolder.h"
#include "programstate.h"
#include "scriptedmessages.h"
#include "structure/pagestructura.h"
#include "system/clock.h"
#include "testmain.h"
#include "ui/datagrid.h"
#include "ui/stringgrid.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

using namespace Orven02;

namespace {

// Both the start of the window caption and the title of the message boxes. Tests append the
// organization part, for example " - [...]" when none is current, and compare the whole text.
const QString kTitle = QStringLiteral("Orven - Охрана труда, версия 2.0.5");

// A file that cannot be opened reads as empty bytes, so tests that care whether a file exists ask
// QFileInfo::exists as well.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Replaces the whole file, so settings written earlier to orven.ini are gone after a second call.
// QVERIFY needs a function returning void, and on failure it leaves this helper only: the failure
// is recorded while the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The settings file as UTF-8 lines without the blank ones, so a test can look for an exact
// "key=value" line or a "[section]" header whatever the spacing between sections.
QStringList iniLines(const ProgramFolder &folder)
{
    return QString::fromUtf8(readAll(folder.filePath("orven.ini"))).split('\n', Qt::SkipEmptyParts);
}

// Sends a real mouse click to the tab instead of setting the index, because the two ways differ: a
// clicked tab makes the program write orven.ini, while a page chosen from the View menu does not.
// The window is shown before the call, so that the tab has a place to click.
void clickTab(TfrmMain &main, int index)
{
    QTabBar *bar = control<QTabWidget>(&main, "pgMain")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

} // namespace

// Each window test prepares its folder first (database, orven.ini), then creates ScriptedMessages,
// then TfrmMain. The order matters: the window's constructor already reads the settings and opens
// the database, and messages shown during it must be caught. As locals are destroyed in reverse,
// the message catcher and the folder also outlive the window. What the program saved is checked in
// the files on disk, what it showed in the named controls.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row. The settings live in the
    // global AppSetings, so values read from one test's orven.ini would otherwise still be there
    // in the next.
    void init() { resetProgramState(); }

    // With only the template in the folder, start-up has to create the database as an exact copy,
    // down to the modification time, and open it without a message.
    void firstStartCopiesTheTemplate()
    {
        ProgramFolder folder(ProgramFolder::Database::TemplateOnly);
        // A fixed moment in the past, so a copy stamped with the current time cannot pass for one
        // that kept the template's time.
        const QDateTime templateTime(QDate(2019, 5, 17), QTime(10, 30));
        {
            // ReadWrite is needed because setFileTime works on an open file and this mode, unlike
            // WriteOnly, keeps the contents. The block closes the file before the window copies
            // it.
            QFile templateFile(folder.templatePath());
            QVERIFY(templateFile.open(QIODevice::ReadWrite));
            QVERIFY(templateFile.setFileTime(templateTime, QFileDevice::FileModificationTime));
        }
        ScriptedMessages messages;
        TfrmMain main(folder.path());

        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(readAll(folder.databasePath()), readAll(folder.templatePath()));
        QCOMPARE(QFileInfo(folder.databasePath()).lastModified(), templateTime);
        QCOMPARE(main.windowTitle(), kTitle + " - [...]");
        QCOMPARE(control<QLabel>(&main, "stxCurOrgTitle")->text(), QString("Нет текущей организации"));
        QCOMPARE(control<QLabel>(&main, "stbMainPanel")->text(), QString("Готово"));
        QVERIFY(main.tshOrganization->dtsTasks.active());
    }

    // Start-up may copy the template only when nothing stands at the database path. Any file there
    // is left byte for byte as it was, even one that cannot be opened as a database.
    void existingFileIsNeverOverwritten()
    {
        ProgramFolder folder(ProgramFolder::Database::TemplateOnly);
        const QByteArray notADatabase("these bytes are the user's, whatever they are");
        writeFile(folder.databasePath(), notADatabase);
        ScriptedMessages messages;
        TfrmMain main(folder.path());

        QCOMPARE(readAll(folder.databasePath()), notADatabase);
        // Not a database: the connection message with the path, and start-up goes on;
        // every later load says why it failed, and none stops the start.
        QVERIFY(!messages.shown().isEmpty());
        // Only the first message is compared, since the loads that follow add their own.
        QCOMPARE(messages.texts().first(), "Unable to connect to table Tasks!\n" + folder.databasePath());
        QCOMPARE(messages.shown().first().kind, MessageKind::Plain);
        QCOMPARE(messages.shown().first().title, kTitle);
        QVERIFY(!main.tshOrganization->dtsTasks.active());
        // The path is still handed to the pages although the connection failed. This differs from
        // a start with no file at all, where fileName() stays empty.
        QCOMPARE(main.tshStructura->dtsPersons.fileName(), folder.databasePath());
        QCOMPARE(control<QLabel>(&main, "stbMainPanel")->text(), QString("Готово"));
    }

    // A file that is not a usable database: one message at start, the
    // window comes up and stays quiet while it is resized; what the user
    // does next reports its own error.
    void damagedDatabaseGivesOneMessage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The bytes look random but are the same on each run, so a failure can be repeated: the
        // formula gives 13, 151, 38 and so on, all below 251. The loop fills the whole array,
        // which is why it may start uninitialized.
        QByteArray random(8192, Qt::Uninitialized);
        for (int i = 0; i < random.size(); ++i)
            random[i] = char((i * 7919 + 13) % 251);
        QTest::newRow("random bytes") << random;
        // Keeps the true beginning of a database file and loses the rest, so it fails differently
        // from the random bytes, which are wrong from the start.
        QTest::newRow("truncated database") << readAll(ProgramFolder::buildTemplatePath()).left(1024);
    }
    void damagedDatabaseGivesOneMessage()
    {
        QFETCH(QByteArray, bytes);
        ProgramFolder folder(ProgramFolder::Database::TemplateOnly);
        writeFile(folder.databasePath(), bytes);
        // With a current organization set, the pages have something to load, so the test also
        // covers reads that depend on it.
        writeFile(folder.filePath("orven.ini"), "[CurrentOrganization]\nID=1\nShortTitle=ООО Север\n");
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        main.resize(1366, 768);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // A resize makes the window read the protocols and divisions again, which cannot succeed
        // here. The second size forces that reload on a visible window, and qWait(0) lets queued
        // events run before the messages are counted.
        main.resize(1000, 700);
        QTest::qWait(0);

        QCOMPARE(messages.texts(), QStringList{"Unable to connect to table Tasks!\n" + folder.databasePath()});
        QCOMPARE(messages.shown().first().kind, MessageKind::Plain);
        QVERIFY(main.isVisible());
        QCOMPARE(control<QLabel>(&main, "stbMainPanel")->text(), QString("Готово"));

        // Start-up's message is dropped so that the count below covers the click alone: the page
        // changes all the same, and its failed load gives one error.
        messages.clear();
        clickTab(main, 1);
        QCOMPARE(control<QTabWidget>(&main, "pgMain")->currentIndex(), 1);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
    }

    // Without a template there is nothing to copy. Start-up says so once, creates neither the file
    // nor its folder, and leaves the datasets without a file name.
    void noDatabaseFolderGivesAnEmptyWindow()
    {
        ProgramFolder folder(ProgramFolder::Database::None);
        ScriptedMessages messages;
        TfrmMain main(folder.path());

        QCOMPARE(messages.texts(), QStringList{"Unable to Create new Database!"});
        QCOMPARE(messages.shown().first().kind, MessageKind::Plain);
        QVERIFY(!QFileInfo::exists(folder.databasePath()));
        QVERIFY(!QFileInfo::exists(folder.filePath("database")));
        QVERIFY(main.tshOrganization->dtsTasks.fileName().isEmpty());
        QVERIFY(main.tshStructura->dtsPersons.fileName().isEmpty());
        QCOMPARE(main.windowTitle(), kTitle + " - [...]");
    }

    void existenceCheckThatFailsIsReported()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has no link pointing at itself (QFile::link makes a .lnk shortcut), nor another file whose existence cannot be checked");
#endif
        // A link that points at itself cannot even be checked.
        ProgramFolder folder(ProgramFolder::Database::TemplateOnly);
        // Following the link leads back to itself without end, so the system can answer neither
        // "exists" nor "does not exist".
        QVERIFY(QFile::link(folder.databasePath(), folder.databasePath()));
        // The function is asked directly first, then the window is started on the same link.
        // CheckFailed must stay apart from "no file", or start-up would try to copy the template
        // there.
        QCOMPARE(prepareDatabaseFile(folder.databasePath(), folder.templatePath()), DatabaseFileState::CheckFailed);
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        QCOMPARE(messages.texts(), QStringList{"Unable to check if database file exists!"});
        QVERIFY(main.tshOrganization->dtsTasks.fileName().isEmpty());
    }

    // The ID decides whether there is a current organization, not the title: ID=0 gives "[...]",
    // while ID=3 with an empty title gives "[]" and an empty label.
    void captionShowsTheCurrentOrganization_data()
    {
        QTest::addColumn<QByteArray>("organization");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        QTest::newRow("none") << QByteArray("ID=0\n") << kTitle + " - [...]" << "Нет текущей организации";
        // The angle brackets must come through unchanged in both caption and label, neither
        // escaped nor dropped as markup.
        QTest::newRow("current") << QByteArray("ID=7\nShortTitle=ООО <Север>\n") << kTitle + " - [ООО <Север>]"
                                 << "ООО <Север>";
        QTest::newRow("empty short title") << QByteArray("ID=3\nShortTitle=\n") << kTitle + " - []" << "";
    }
    void captionShowsTheCurrentOrganization()
    {
        QFETCH(QByteArray, organization);
        QFETCH(QString, caption);
        QFETCH(QString, label);
        ProgramFolder folder;
        writeFile(folder.filePath("orven.ini"), "[CurrentOrganization]\n" + organization);
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        QCOMPARE(main.windowTitle(), caption);
        QCOMPARE(control<QLabel>(&main, "stxCurOrgTitle")->text(), label);
    }

    void tabChangeWritesEveryKeyInOrder()
    {
        ProgramFolder folder;
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Opening and showing the window writes no settings, so the file checked below comes from
        // the tab click.
        QVERIFY(!QFileInfo::exists(folder.filePath("orven.ini")));

        clickTab(main, 1);
        QCOMPARE(control<QTabWidget>(&main, "pgMain")->currentIndex(), 1);
        QStringList names;
        // Keeps what stands before the first "=": "RefreshAuto=1" becomes "RefreshAuto", and a
        // header such as "[Service]" has no "=" and stays whole.
        for (const QString &line : iniLines(folder))
            names << line.section('=', 0, 0);
        // The full list in file order, so a key added, removed or moved in the program has to be
        // changed here too. Optional keys that other tests use, such as ServerConnection,
        // BackupsKept and ConsiderInstructionProfessions, are absent because they are not set in
        // this run.
        QCOMPARE(names,
                 (QStringList{"[DataBase]", "DataBasePath", "[CurrentOrganization]", "ID", "ShortTitle", "FullTitle",
                              "DirectorPosition", "DirectorName", "ResponsPosition", "ResponsName",
                              "[PageOrganization]", "SpliteOrgPosition", "TblTaskCol3Width", "TblTaskCol4Width",
                              "TblTaskCol5Width", "TblTaskCol6Width", "TblTaskCol7Width", "[PageStructura]",
                              "SplitStructuraPosition", "TblPersonCol1Width", "TblPersonCol2Width",
                              "TblPersonCol3Width", "TblPersonCol4Width", "[PageInstructions]",
                              "SplitInstructionsPosition", "SplitThemesProfPosition", "[PageProtocols]",
                              "TblProtocolsCol1Width", "TblProtocolsCol2Width", "TblProtocolsCol3Width",
                              "TblProtocolsCol4Width", "TblProtocolsCol6Width", "TblProtocolsCol7Width",
                              "[PageControl]", "TblControlCol0Width", "TblControlCol1Width", "TblControlCol2Width",
                              "TblControlCol3Width", "[Service]", "RefreshAuto"}));
        QVERIFY(iniLines(folder).contains("DataBasePath=" + folder.databasePath()));
        // The staff columns were sized from the grid's width, so they are remembered now.
        QVERIFY(AppSetings.TblPersonCol1Width > 0);
    }

    void viewMenuShowsAPageWithoutWriting()
    {
        ProgramFolder folder;
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        // The actions stand in page order, so an index in this list is also the index of the tab
        // it opens.
        QList<QAction *> items;
        for (const char *name :
             {"mnuViewOrganization", "mnuViewStructura", "mnuViewInstructions", "mnuViewProtocols", "mnuViewControls"})
            items << control<QAction>(&main, name);
        // Each step goes to a page other than the current one. Page 0 comes second, after page 3,
        // so that showing it is a real change too.
        for (int page : {3, 0, 4, 2}) {
            items.at(page)->trigger();
            QCOMPARE(control<QTabWidget>(&main, "pgMain")->currentIndex(), page);
            // The signal is sent by hand, as the menu is not opened here. The check marks are
            // compared only after it, and exactly one may be set.
            emit control<QMenu>(&main, "itmView")->aboutToShow();
            for (int i = 0; i < items.size(); ++i)
                QCOMPARE(items.at(i)->isChecked(), i == page);
        }
        QVERIFY(!QFileInfo::exists(folder.filePath("orven.ini")));
    }

    // The switch is read from orven.ini, shown checked, and written only while on.
    void considerProfessionsSwitchIsKept()
    {
        ProgramFolder folder;
        writeFile(folder.filePath("orven.ini"), "[View]\nConsiderInstructionProfessions=1\n");
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        auto *item = control<QAction>(&main, "mnuViewConsiderProfessions");
        emit control<QMenu>(&main, "itmView")->aboutToShow();
        QVERIFY(item->isChecked());

        // Triggering the item saves at once, with no tab change or closing. When it is switched
        // off, the section header goes together with its only key.
        item->trigger();
        QVERIFY(!AppSetings.ConsiderInstructionProfessions);
        QVERIFY(!iniLines(folder).contains("ConsiderInstructionProfessions=1"));
        QVERIFY(!iniLines(folder).contains("[View]"));
        item->trigger();
        QVERIFY(AppSetings.ConsiderInstructionProfessions);
        QVERIFY(iniLines(folder).contains("ConsiderInstructionProfessions=1"));
        QVERIFY(messages.texts().isEmpty());
    }

    // Closing makes the day's copy of the database once; none when the
    // setting keeps no copies.
    void closingKeepsADailyCopy()
    {
        ProgramFolder folder;
        ScriptedMessages messages;
        // The copy's name is made from this time: 15.12.2026 17:45:00 gives
        // "orven-20261215-174500.arh". Both runs fall on one day, so the second close must leave a
        // single file.
        Clock::setFixedNow(QDateTime(QDate(2026, 12, 15), QTime(17, 45, 0)));
        for (int run = 0; run < 2; ++run) {
            TfrmMain main(folder.path());
            main.close();
        }
        QCOMPARE(QDir(folder.filePath("database/backups")).entryList(QDir::Files),
                 QStringList{"orven-20261215-174500.arh"});

        // On a new day a copy would be due again, so only BackupsKept=0 can hold it back. The
        // count of 1 also shows that the copy already made is not removed.
        Clock::setFixedNow(QDateTime(QDate(2026, 12, 16), QTime(9, 0, 0)));
        writeFile(folder.filePath("orven.ini"), "[Service]\nBackupsKept=0\n");
        {
            TfrmMain main(folder.path());
            main.close();
        }
        // The fixed time is not tied to this test's objects, so it has to be lifted by hand or
        // later tests would run on it.
        Clock::setFixedNow(std::nullopt);
        QCOMPARE(QDir(folder.filePath("database/backups")).entryList(QDir::Files).size(), 1);
        QVERIFY(messages.texts().isEmpty());
    }

    // A shared server that cannot be used: the window still opens, says
    // why once, and offers nothing that would write; the setting is kept.
    void serverRefusedStartsReadOnly_data()
    {
        // "told" is a piece of the message expected for the row. "secret" is text that must not
        // appear in that message, empty where the connection holds no password.
        QTest::addColumn<QByteArray>("connection");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("secret");
        // libpq takes a host that begins with "/" as a directory of Unix sockets, so this fails
        // quickly without touching the network.
        QTest::newRow("unreachable") << QByteArray("host=/nonexistent-orven-socket dbname=orven user=orven")
                                     << QString("Не удаётся подключиться к серверу базы данных PostgreSQL") << QString();
        // The address is the unreachable one of the row above, yet the message must be about the
        // password: that check comes before any attempt to connect.
        QTest::newRow("password kept in the settings")
            << QByteArray("host=/nonexistent-orven-socket dbname=orven user=orven password=Secret42")
            << QString("содержит пароль") << QString("Secret42");
        // "dbname" without "=" and a value is not a valid connection string.
        QTest::newRow("malformed") << QByteArray("host=/tmp dbname") << QString("записана неверно") << QString();
        // libpq's own parse errors quote the text around the fault.
        QTest::newRow("malformed address with a password")
            << QByteArray("postgresql://engineer1:S3cr3tPW@[::1/orven") << QString("записана неверно")
            << QString("S3cr3tPW");
        // The unquoted space ends the password, so the word after it becomes a stray item. That
        // remainder is what the message could give away, so it is the text searched for.
        QTest::newRow("malformed password with a space")
            << QByteArray("host=/tmp dbname=orven password=S3cr3t PW") << QString("есть пароль") << QString("PW");
    }

    void serverRefusedStartsReadOnly()
    {
        QFETCH(QByteArray, connection);
        QFETCH(QString, told);
        QFETCH(QString, secret);
        ProgramFolder folder;
        const QByteArray ini = "[DataBase]\nServerConnection=" + connection + "\n";
        writeFile(folder.filePath("orven.ini"), ini);
        ScriptedMessages messages;
        {
            TfrmMain main(folder.path());
            // One message at start and, after the block has closed and destroyed the window, still
            // one: closing has nothing to add.
            QCOMPARE(messages.shown().size(), 1);
            QCOMPARE(messages.shown().first().kind, MessageKind::Error);
            const QString text = messages.shown().first().text;
            QVERIFY2(text.contains(told), qPrintable(text));
            QVERIFY2(text.contains("только для просмотра"), qPrintable(text));
            // The empty case is let through first, because every string contains the empty string.
            QVERIFY2(secret.isEmpty() || !text.contains(secret), qPrintable(text));
            QVERIFY(!control<QTabWidget>(&main, "pgMain")->isEnabled());
            QVERIFY(!control<QAction>(&main, "mnuViewCompliance")->isEnabled());
            QCOMPARE(control<QLabel>(&main, "stbMainPanel")->text(),
                     QString("Нет связи с сервером базы данных: только просмотр"));
            main.close();
        }
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(!QFileInfo::exists(folder.filePath("database/backups")));
        // Read after the window is gone, so whatever closing wrote to the settings is included.
        const QByteArray written = readAll(folder.filePath("orven.ini"));
        QVERIFY(written.contains("ServerConnection=" + connection));
        // The user's own line stays as typed; nothing the program adds repeats the password.
        if (!secret.isEmpty())
            QCOMPARE(written.count(secret.toUtf8()), 1);
    }

    // An empty server database gets the program's tables at the first start,
    // and the program then works on it as on the file.
    void emptyServerGetsItsTables()
    {
        const QByteArray server = PgTestSchema::serverAddress().toUtf8();
        if (server.isEmpty())
            QSKIP(PgTestSchema::skipText());
        // A connection of the test's own, with the usual search path. It creates the schema before
        // the program starts and looks into it afterwards.
        PgConnection admin{QString::fromUtf8(server)};
        // Dropping first clears what an interrupted run may have left, so the program really meets
        // an empty schema.
        admin.exec("DROP SCHEMA IF EXISTS mainwindow_start CASCADE; CREATE SCHEMA mainwindow_start");
        // The search path sends the program's unqualified table names to this schema, away from
        // anything else in the same database.
        const QByteArray connection = server + " options='-csearch_path=mainwindow_start'";
        ProgramFolder folder;
        writeFile(folder.filePath("orven.ini"), "[DataBase]\nServerConnection=" + connection + "\n");
        ScriptedMessages messages;
        {
            // The window is closed and destroyed at the end of this block, before the schema is
            // dropped: DROP SCHEMA needs exclusive locks on the tables and would wait for another
            // session still using them.
            TfrmMain main(folder.path());
            QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join('\n')));
            QVERIFY(control<QTabWidget>(&main, "pgMain")->isEnabled());
            main.close();
        }
        PgStatement tables(admin,
                           "SELECT count(*) FROM information_schema.tables WHERE table_schema = 'mainwindow_start' "
                           "AND table_name LIKE 'tbl%'");
        QVERIFY(tables.step());
        // The number of tables whose names begin with "tbl". It has to follow any table added to
        // or removed from the program's schema.
        QCOMPARE(tables.value(0).toLongLong(), 11);
        QVERIFY(!QFileInfo::exists(folder.filePath("database/backups")));
        admin.exec("DROP SCHEMA mainwindow_start CASCADE");
    }

    // A file of the first version is upgraded at start after a copy equal to
    // it, said once, and the window then works on it.
    void olderFileUpgradedAtStart()
    {
        ProgramFolder folder(ProgramFolder::Database::TemplateOnly);
        // TemplateOnly leaves the database path free, so the old file can be put there and
        // start-up finds it instead of copying the template.
        OldDatabases::makeVersionOneFile(folder.databasePath());
        folder.exec("INSERT INTO tblTasks (tskDescription) VALUES ('Проверить журнал')");
        // Taken after the insert and before the window starts, so it is exactly what the copy must
        // equal.
        const QByteArray before = readAll(folder.databasePath());
        ScriptedMessages messages;
        {
            TfrmMain main(folder.path());
            // The filter picks the copy made before the upgrade (.bak), leaving out the daily
            // copies, which end in .arh.
            const QStringList copies = QDir(folder.filePath("database/backups")).entryList({"*.bak"});
            QCOMPARE(copies.size(), 1);
            const QString copy = folder.filePath("database/backups/" + copies.first());
            QCOMPARE(
                messages.texts(),
                QStringList{"База данных обновлена до версии 2; копия прежней: " + QDir::toNativeSeparators(copy)});
            QCOMPARE(messages.shown().first().kind, MessageKind::Information);
            QCOMPARE(readAll(copy), before);
            QVERIFY(main.tshOrganization->dtsTasks.active());
            main.dtsUtility.execSQL("INSERT INTO tblTasks (tskDescription) VALUES ('Выдать СИЗ')");
            main.close();
        }
        // Checked on the file once the window is gone: the version is raised, the old row survived
        // the upgrade, and the row added through the window was stored.
        QCOMPARE(folder.stored("PRAGMA user_version").toInt(), 2);
        QCOMPARE(folder.stored("SELECT group_concat(tskDescription, ', ') FROM tblTasks").toString(),
                 QString("Проверить журнал, Выдать СИЗ"));
    }

    // A file of a newer version is read, said once with both versions, and
    // nothing the window does is written into it.
    void newerFileOnlyReadAtStart()
    {
        ProgramFolder folder;
        folder.exec("INSERT INTO tblTasks (tskDescription) VALUES ('Проверить журнал')");
        // One above version 2, the highest this program knows. The bytes are read after this line,
        // so they already hold the new number.
        folder.exec("PRAGMA user_version = 3");
        const QByteArray before = readAll(folder.databasePath());
        ScriptedMessages messages;
        {
            TfrmMain main(folder.path());
            QCOMPARE(messages.texts(),
                     QStringList{"База данных версии 3 сделана более новой программой, эта программа "
                                 "знает версии до 2. База данных открыта только для просмотра: "
                                 "изменения не сохраняются."});
            QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
            QVERIFY(main.tshOrganization->dtsTasks.active());
            QCOMPARE(main.tshOrganization->dtsTasks.recordCount(), 1);
            // Read-only has to mean a refused write with an AppError, not a write silently lost.
            // The byte comparison below confirms that nothing got through, closing included.
            QVERIFY_THROWS_EXCEPTION(
                AppError, main.dtsUtility.execSQL("INSERT INTO tblTasks (tskDescription) VALUES ('Выдать СИЗ')"));
            main.close();
        }
        QCOMPARE(readAll(folder.databasePath()), before);
        // A file that is not upgraded needs no copy from before an upgrade. A missing backups
        // folder is as good as one without .bak files.
        QVERIFY(!QFileInfo::exists(folder.filePath("database/backups"))
                || QDir(folder.filePath("database/backups")).entryList({"*.bak"}).isEmpty());
    }

    void refreshModeIsARadioPair()
    {
        ProgramFolder folder;
        writeFile(folder.filePath("orven.ini"), "[Service]\nRefreshAuto=0\n");
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        QVERIFY(!control<QAction>(&main, "mnuServiceRefreshAuto")->isChecked());
        QVERIFY(control<QAction>(&main, "mnuServiceRefreshUser")->isChecked());

        control<QAction>(&main, "mnuServiceRefreshUser")->trigger(); // already chosen: nothing changes
        QCOMPARE(AppSetings.RefreshAuto, 0);
        QVERIFY(control<QAction>(&main, "mnuServiceRefreshUser")->isChecked());

        control<QAction>(&main, "mnuServiceRefreshAuto")->trigger();
        QCOMPARE(AppSetings.RefreshAuto, 1);
        QVERIFY(control<QAction>(&main, "mnuServiceRefreshAuto")->isChecked());
        QVERIFY(!control<QAction>(&main, "mnuServiceRefreshUser")->isChecked());

        // A second trigger of the chosen item must not switch it off, as it would for an ordinary
        // checkable action: one of the two modes is always chosen.
        control<QAction>(&main, "mnuServiceRefreshAuto")->trigger();
        QCOMPARE(AppSetings.RefreshAuto, 1);
        QVERIFY(control<QAction>(&main, "mnuServiceRefreshAuto")->isChecked());

        main.close();
        QVERIFY(iniLines(folder).contains("RefreshAuto=1"));
    }

    void controlTabGivesTheGridTheFocus()
    {
        ProgramFolder folder;
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        main.show();
        main.activateWindow();
        // A widget reports hasFocus() only in the active window, so being exposed is not enough
        // here.
        QVERIFY(QTest::qWaitForWindowActive(&main));
        control<QAction>(&main, "mnuServiceRefreshUser")->trigger();
        clickTab(main, 4);
        QVERIFY(control<StringGrid>(&main, "sgrdControl")->hasFocus());
        QCOMPARE(control<QLabel>(&main, "stbMainPanel")->text(), QString("Готово"));
    }

    // A saved file is named in the status bar for some seconds; then the
    // status it covered returns, unless another one has come meanwhile.
    void savedFileNoticeGivesWayToTheStatus_data()
    {
        QTest::addColumn<QString>("secondFile"); // saved while the first notice shows
        QTest::addColumn<QString>("laterStatus"); // shown while the notice shows
        QTest::addColumn<QString>("after");
        QTest::newRow("the covered status returns") << QString() << QString() << "Изменить протокол...";
        QTest::newRow("a later status stays") << QString() << "Удаление протокола..."
                                              << "Удаление протокола...";
        QTest::newRow("two notices give way to the status under both")
            << "Программа.ods" << QString() << "Изменить протокол...";
    }

    void savedFileNoticeGivesWayToTheStatus()
    {
        QFETCH(QString, secondFile);
        QFETCH(QString, laterStatus);
        QFETCH(QString, after);
        ProgramFolder folder;
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        auto *noticeTime = main.findChild<QTimer *>("tmrStatusNotice");
        // The real duration is checked first, between 3 and 10 seconds, because the next line
        // replaces it with 50 ms.
        QVERIFY(noticeTime->interval() >= 3000 && noticeTime->interval() <= 10000);
        noticeTime->setInterval(50); // the give-way, not the seconds, is under test
        // Set up before any notice appears, so that even a quick timeout is counted.
        QSignalSpy noticeEnded(noticeTime, &QTimer::timeout);
        main.showStatus("Изменить протокол...");

        const QString saved = folder.filePath("Протокол.xls");
        SavedFileNotice::show(saved);
        QCOMPARE(control<QLabel>(&main, "stbMainPanel")->text(), "Файл сохранён: " + QDir::toNativeSeparators(saved));
        if (!secondFile.isEmpty()) {
            // The second notice covers the first, not the status. When the time is up, the text
            // from before both must return, not the first file's name.
            SavedFileNotice::show(folder.filePath(secondFile));
            QCOMPARE(control<QLabel>(&main, "stbMainPanel")->text(),
                     "Файл сохранён: " + QDir::toNativeSeparators(folder.filePath(secondFile)));
        }
        if (!laterStatus.isEmpty())
            main.showStatus(laterStatus);
        // All rows wait for the timeout, including the one with a later status: there the end of
        // the notice must leave the newer text alone.
        QVERIFY(noticeEnded.wait());
        QCOMPARE(control<QLabel>(&main, "stbMainPanel")->text(), after);
        QVERIFY(messages.shown().isEmpty());
    }

    // The protocol editor covers the status bar: a file saved from a modal
    // window is named in a box instead, and the status stays as it was.
    void savedFileUnderAModalWindowIsNamedInABox()
    {
        ProgramFolder folder;
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        main.show();
        main.showStatus("Изменить протокол...");
        QDialog editor(&main);
        editor.setModal(true);
        // show() and not exec(), which would block the test until the dialog closed. The modal
        // flag still makes it the active modal widget, which the next line waits for.
        editor.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), &editor);

        const QString saved = folder.filePath("Протокол.xls");
        SavedFileNotice::show(saved);
        QCOMPARE(messages.texts(), QStringList{"Файл сохранён: " + QDir::toNativeSeparators(saved)});
        QCOMPARE(control<QLabel>(&main, "stbMainPanel")->text(), QString("Изменить протокол..."));
    }

    void messagesPaneMinimumIsShownAndSaved()
    {
        ProgramFolder folder;
        // 40 lies below the pane's minimum of 100, so the splitter shows 100, and the tab click
        // then saves 100 in place of the 40.
        writeFile(folder.filePath("orven.ini"), "[PageOrganization]\nSpliteOrgPosition=40\n");
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        main.resize(1000, 700);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The splitter gets its final sizes while the window's events are handled, so the value is
        // polled instead of read once.
        QTRY_COMPARE(control<QSplitter>(&main, "spltOrg")->sizes().first(), 100);
        clickTab(main, 2);
        QVERIFY(iniLines(folder).contains("SpliteOrgPosition=100"));
    }

    // With RefreshAuto=0 and no remembered splitter position, the first tab click saves 300,
    // whatever size the window was given.
    void userRefreshKeepsTheDesignPosition()
    {
        ProgramFolder folder;
        writeFile(folder.filePath("orven.ini"), "[Service]\nRefreshAuto=0\n");
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        main.resize(1000, 700);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        clickTab(main, 1);
        QVERIFY(iniLines(folder).contains("SpliteOrgPosition=300"));
    }

    void rememberedWidthsAreApplied()
    {
        ProgramFolder folder;
        // The protocol widths all differ, so a width given to the wrong column would show. There
        // is no key for column 5.
        writeFile(folder.filePath("orven.ini"),
                  "[PageStructura]\nTblPersonCol1Width=0\nTblPersonCol2Width=300\nTblPersonCol3Width=200\n"
                  "TblPersonCol4Width=100\n[PageProtocols]\nTblProtocolsCol1Width=11\nTblProtocolsCol2Width=22\n"
                  "TblProtocolsCol3Width=33\nTblProtocolsCol4Width=44\nTblProtocolsCol6Width=66\n"
                  "TblProtocolsCol7Width=77\n");
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        main.resize(1000, 700);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.selectPage(1);
        main.SizePersonColumns();
        DataGrid *persons = control<DataGrid>(&main, "dbgPerson");
        const int clientWidth = persons->viewport()->width();
        // A first width of 0 sets aside the other remembered widths too: with a viewport 1000
        // wide, column 2 gets 400, not the 300 from the file.
        QCOMPARE(persons->colWidth(2), qRound(clientWidth * 0.4)); // first width 0: proportional
        main.SizeProtocolColumns();
        QCOMPARE(main.findChild<DataGrid *>("dbgProtocols")->colWidth(6), 66);
    }

    // Whatever was written meanwhile shows after a resize: the protocol
    // list is read again and the division tree rebuilt, fully expanded.
    void resizeReloadsProtocolsAndTheDivisionTree()
    {
        ProgramFolder folder;
        folder.exec("INSERT INTO tblOrganizations (orgShortName) VALUES ('ООО Север')");
        writeFile(folder.filePath("orven.ini"), "[CurrentOrganization]\nID=1\nShortTitle=ООО Север\n");
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        main.resize(1366, 768);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Lets the reload caused by the first resize finish, so the empty list below is its result
        // and not a list still waiting to be read.
        QTest::qWait(0);
        DataGrid *protocols = main.findChild<DataGrid *>("dbgProtocols");
        QCOMPARE(protocols->rowCountLoaded(), 0);

        // Written past the window, which is told nothing. The first division gets ID 1 in the
        // empty table, and the second division and the protocol refer to it by that number.
        folder.exec("INSERT INTO tblDivisions (divOrgID, divParentID, divTitle) VALUES (1, 0, 'Цех №1')");
        folder.exec("INSERT INTO tblDivisions (divOrgID, divParentID, divTitle) VALUES (1, 1, 'Участок')");
        folder.exec("INSERT INTO tblProtocols (prtOrgID, prtNum, prtDate, prtStatus, prtInstr, prtDiv) "
                    "VALUES (1, '12', 45000, 'Исполнен', 0, 1)");
        main.resize(1000, 700);

        // The reload follows the resize event and may come a little later, so the count is polled.
        // Once the row is there, the tree is checked directly.
        QTRY_COMPARE(protocols->rowCountLoaded(), 1);
        QCOMPARE(protocols->text(0, "prtNum"), QString("12"));
        // The divisions hang under a single root item: the workshop is its child, and the section
        // is the workshop's child.
        QTreeWidgetItem *root = control<QTreeWidget>(&main, "trvDivisions")->topLevelItem(0);
        QCOMPARE(root->childCount(), 1);
        QTreeWidgetItem *workshop = root->child(0);
        QCOMPARE(workshop->text(0), QString("Цех №1"));
        QVERIFY(workshop->isExpanded());
        QCOMPARE(workshop->childCount(), 1);
        QCOMPARE(workshop->child(0)->text(0), QString("Участок"));
        QVERIFY(messages.shown().isEmpty());
    }

    void settingsWriteFailureReachesTheErrorReport()
    {
        ProgramFolder folder;
        // A folder at this path makes opening the file for writing fail on any platform, without
        // changing access rights.
        QVERIFY(QDir(folder.path()).mkdir("orven.ini")); // a folder where the file should be
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The click tries to save and fails with one error that names the file, yet the page still
        // changes.
        clickTab(main, 3);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QVERIFY2(messages.shown().first().text.contains("orven.ini"), qPrintable(messages.shown().first().text));
        QCOMPARE(control<QTabWidget>(&main, "pgMain")->currentIndex(), 3);

        main.close(); // closing still works, and says why nothing was saved
        QVERIFY(!main.isVisible());
        // Closing tries to save once more, so a second message is added to the one from the tab
        // click.
        QCOMPARE(messages.shown().size(), 2);
    }

    void splashStaysAtLeastOneSecond()
    {
        // Started before the splash is created, so the measured time cannot come out shorter than
        // the splash's own.
        QElapsedTimer clock;
        clock.start();
        TfrmSplash splash;
        splash.show();
        QVERIFY(!splash.FormCloseQuery());
        // The test does not wait anywhere itself, so the full second has to pass inside the
        // splash's own calls. Before FormHide the splash refuses to close; after it, closing is
        // allowed and the window is hidden.
        splash.FormHide();
        QVERIFY(splash.FormCloseQuery());
        QVERIFY(!splash.isVisible());
        QVERIFY(clock.elapsed() >= 1000);
        QCOMPARE(control<QLabel>(&splash, "lblVersion")->text(), QString("Версия: 2.0.5.287"));
    }
};

ORVEN_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
