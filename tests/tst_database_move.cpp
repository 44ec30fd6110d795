// The service window's page "Сервер PostgreSQL" used as a user would: the
// connection string typed, the database file moved to a server and the
// server's database saved into a new file, both checked row by row; the
// refusals that leave both databases as they were; and the file actions
// turned off when orven.ini puts the database on a server. The cases that
// need a server run against ORVEN_PG_TEST, each in a schema of its own.

#include "controls.h"
#include "programfolder.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "tst_server_schema.h"
#include "umain.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <optional>

using namespace BaseKeep;

namespace {

// Rows in most tables, with Cyrillic text, dates, and a gap in the keys.
void fillDatabase(const ProgramFolder &folder)
{
    folder.exec("INSERT INTO tblOrganizations (orgShortName) VALUES ('ООО \"Север\"'), ('Юг')");
    folder.exec("INSERT INTO tblDivisions (divOrgID, divParentID) VALUES (1, 0), (1, 1)");
    folder.exec("INSERT INTO tblProfessions (prfTitle) VALUES ('Слесарь')");
    folder.exec("INSERT INTO tblPersons (perOrgID, perDivisionID, perLastName, perFirstName, perBirthDay, "
                "perProfessionID) VALUES (1, 2, 'Иванов', 'Иван', 30000, 1), (1, 1, 'Петров', NULL, NULL, 0), "
                "(2, 0, 'Сидоров', 'Сидор', 31000, 0)");
    folder.exec("DELETE FROM tblPersons WHERE perID = 2");
    folder.exec("INSERT INTO tblInstructions (insOrgID, insTitle, insPeriod) VALUES (1, 'Вводный', 365)");
    folder.exec("INSERT INTO tblProtocols (prtOrgID, prtNum, prtDate, prtInstr) VALUES (1, '12', 44000, 1)");
    folder.exec("INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson) VALUES (1, 1), (1, 3)");
    folder.exec("INSERT INTO tblTasks (tskDateReg, tskDescription, tskDone) VALUES (44100, 'Проверить', 0)");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeIni(const ProgramFolder &folder, const QString &server)
{
    QFile ini(folder.filePath("orven.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[DataBase]\nServerConnection=%1\n").arg(server).toUtf8());
}

QStringList folderFiles(const ProgramFolder &folder)
{
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The page's table of counts, as "table rows".
QStringList listedCounts(TfrmMain &main)
{
    auto *list = control<QTreeWidget>(&main, "lstCopiedTables");
    QStringList listed;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        listed << list->topLevelItem(i)->text(0) + ' ' + list->topLevelItem(i)->text(1);
    return listed;
}

QStringList expectedCounts(const QMap<QString, QStringList> &tables)
{
    QStringList counts;
    for (const QString &table : DatabaseCopy::programTables())
        counts << table + ' ' + QString::number(tables.value(table).size());
    return counts;
}

void typeServer(TfrmMain &main, const QString &server)
{
    auto *edit = control<QLineEdit>(&main, "edtServerConnection");
    edit->clear();
    QTest::keyClicks(edit, server);
}

} // namespace

class TestDatabaseMove : public QObject {
    Q_OBJECT

private slots:
    // The file goes to an empty schema and comes back into a new file with
    // every row of every table, the keys kept.
    void fileToServerToFile()
    {
        if (PgTestSchema::serverAddress().isEmpty())
            QSKIP(kNoTestServer);
        ProgramFolder folder;
        fillDatabase(folder);
        const QMap<QString, QStringList> original = tableRows(folder.databasePath());
        ServerSchema schema;
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        typeServer(main, schema.address());

        control<QPushButton>(&main, "btnCopyToServer")->click();

        QCOMPARE(messages.texts(), QStringList{QString("Перенесено записей: %1").arg(rowTotal(original))});
        QCOMPARE(messages.shown().first().kind, MessageKind::Plain);
        QCOMPARE(tableRows(schema.address()), original);
        QCOMPARE(listedCounts(main), expectedCounts(original));
        QVERIFY(!control<QLabel>(&main, "lblProcTitle")->isVisible());

        const QString saved = folder.filePath("from-server");
        messages.clear();
        messages.answerFileNames({saved});
        control<QPushButton>(&main, "btnCopyFromServer")->click();

        QCOMPARE(messages.texts(), QStringList{QString("Перенесено записей: %1").arg(rowTotal(original))});
        QCOMPARE(tableRows(saved + ".db"), original);
        QCOMPARE(folderFiles(folder), QStringList{"from-server.db"});
    }

    // Nothing is written when the target cannot take the database: the box
    // tells why, the file, the server's schema and the chosen file stay.
    void refusalLeavesBothDatabases_data()
    {
        QTest::addColumn<bool>("toServer");
        QTest::addColumn<QString>("server"); // "schema": the test server's schema
        QTest::addColumn<bool>("schemaHoldsRows");
        QTest::addColumn<QByteArray>("existingFile");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("said");
        const int error = int(MessageKind::Error);
        const QString unreachable = "host=/nonexistent-orven-folder port=5432 dbname=orven connect_timeout=2";
        const QString withPassword = "host=/nonexistent-orven-folder dbname=orven password=secret";
        QTest::newRow("to a server with rows") << true << "schema" << true << QByteArray() << error << "не пуста";
        QTest::newRow("to a string with a password")
            << true << withPassword << false << QByteArray() << error << "содержит пароль";
        QTest::newRow("from a string with a password")
            << false << withPassword << false << QByteArray() << error << "содержит пароль";
        QTest::newRow("to an unreachable server")
            << true << unreachable << false << QByteArray() << error << "Не удаётся подключиться";
        QTest::newRow("from an unreachable server")
            << false << unreachable << false << QByteArray() << error << "Не удаётся подключиться";
        QTest::newRow("into an existing file")
            << false << "schema" << true << QByteArray("earlier file") << error << "уже существует";
        QTest::newRow("not a connection string") << true << "database/orven.db" << false << QByteArray()
                                                 << int(MessageKind::Warning) << "Укажите строку подключения";
    }
    void refusalLeavesBothDatabases()
    {
        QFETCH(bool, toServer);
        QFETCH(QString, server);
        QFETCH(bool, schemaHoldsRows);
        QFETCH(QByteArray, existingFile);
        QFETCH(int, kind);
        QFETCH(QString, said);
        const bool onTestServer = server == "schema";
        if (onTestServer && PgTestSchema::serverAddress().isEmpty())
            QSKIP(kNoTestServer);
        ProgramFolder folder;
        fillDatabase(folder);
        std::optional<ServerSchema> schema;
        if (onTestServer) {
            schema.emplace();
            server = schema->address();
        }
        if (schemaHoldsRows) {
            ProgramFolder other;
            other.exec("INSERT INTO tblOrganizations (orgShortName) VALUES ('Другая')");
            DatabaseCopy::copyContents(other.databasePath(), server);
        }
        const QMap<QString, QStringList> serverBefore = onTestServer ? tableRows(server) : QMap<QString, QStringList>();
        const QByteArray fileBefore = readAll(folder.databasePath());
        const QString chosen = folder.filePath("chosen.db");
        if (!existingFile.isEmpty()) {
            QFile file(chosen);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(existingFile) == existingFile.size());
        }
        const QStringList filesBefore = folderFiles(folder);
        ScriptedMessages messages;
        messages.answerFileNames({chosen});
        TfrmMain main(folder.path());
        typeServer(main, server);

        control<QPushButton>(&main, toServer ? "btnCopyToServer" : "btnCopyFromServer")->click();

        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(int(messages.shown().first().kind), kind);
        QVERIFY2(messages.texts().first().contains(said), qPrintable(messages.texts().first()));
        QVERIFY(!messages.texts().first().contains("secret"));
        QCOMPARE(readAll(folder.databasePath()), fileBefore);
        QCOMPARE(readAll(chosen), existingFile);
        QCOMPARE(folderFiles(folder), filesBefore);
        if (onTestServer)
            QCOMPARE(tableRows(server), serverBefore);
        QCOMPARE(control<QTreeWidget>(&main, "lstCopiedTables")->topLevelItemCount(), 0);
        QVERIFY(!control<QLabel>(&main, "lblProcTitle")->isVisible());
    }

    // With orven.ini naming a server the database is there: the file's
    // compact, backup and restore are off and the server's tools named, and
    // the imports read the server (here unreachable, which the one box says).
    // A string holding a password is never shown nor used.
    void serverInTheSettings_data()
    {
        QTest::addColumn<QString>("setting"); // empty: no key
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("told"); // empty: no box
        QTest::newRow("no key") << QString() << false << QString() << QString();
        QTest::newRow("a server") << "host=/nonexistent-orven-socket dbname=orven user=engineer" << true
                                  << "host=/nonexistent-orven-socket dbname=orven user=engineer"
                                  << "Не удаётся подключиться к серверу базы данных";
        QTest::newRow("a server with a password")
            << "host=/nonexistent-orven-socket dbname=orven password=secret" << true << QString() << "содержит пароль";
    }
    void serverInTheSettings()
    {
        QFETCH(QString, setting);
        QFETCH(bool, onServer);
        QFETCH(QString, shown);
        QFETCH(QString, told);
        ProgramFolder folder;
        if (!setting.isEmpty())
            writeIni(folder, setting);
        ScriptedMessages messages;
        TfrmMain main(folder.path());

        QCOMPARE(messages.shown().size(), told.isEmpty() ? 0 : 1);
        if (!told.isEmpty()) {
            QVERIFY2(messages.texts().first().contains(told), qPrintable(messages.texts().first()));
            QVERIFY(!messages.texts().first().contains("secret"));
        }
        QCOMPARE(control<QLineEdit>(&main, "edtServerConnection")->text(), shown);
        for (const char *button : {"btnShrinkDB", "btnCreateArchive", "btnRestore", "btnRestoreListed"})
            QCOMPARE(control<QPushButton>(&main, button)->isEnabled(), !onServer);
        const QLabel *note = control<QLabel>(&main, "lblServerDatabase");
        QCOMPARE(note->isVisibleTo(&main), onServer);
        for (const char *tool : {"vacuumdb --analyze", "pg_dump -Fc", "pg_restore"}) {
            QVERIFY(note->text().contains(tool));
            QVERIFY(control<QPlainTextEdit>(&main, "memServerTools")->toPlainText().contains(tool));
        }
    }
};

ORVEN_TEST_MAIN(TestDatabaseMove)
#include "tst_database_move.moc"
