// The programs started from a program folder an installer laid down (the
// marker laid, the folders read-only): what they write lands in the user's
// data folder and the program folder stays as it was. From a folder the
// user unpacked everything stays beside the programs, as it always has.

#include "app/mdlMain.h"
#include "controls.h"
#include "data/dataset.h"
#include "kit/appsettings.h"
#include "output/htmlreport.h"
#include "output/programmereport.h"
#include "programfolder.h"
#include "programstate.h"
#include "protocols/gridrows.h"
#include "protocols/mdlprotocol.h"
#include "recordingshell.h"
#include "scriptedmessages.h"
#include "servertools.h"
#include "system/clock.h"
#include "testmain.h"
#include "tst_organization_rows.h"
#include "tst_orvenctl_run.h"
#include "ui/stringgrid.h"
#include "umain.h"
#include "userdatafolder.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

const QDateTime kMoment(QDate(2026, 3, 2), QTime(8, 15, 30));
const QString kDailyCopy = QStringLiteral("orven-20260302-081530.arh");
const QString kSafetyCopy = QStringLiteral("orven.db.20260302-081530.bak");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Every file in the folder with its size and time.
QStringList filesOf(const QString &folder)
{
    QStringList files;
    QDirIterator found(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QFileInfo file(found.next());
        files << QDir(folder).relativeFilePath(file.filePath()) + QLatin1Char('|') + QString::number(file.size())
                + QLatin1Char('|') + file.lastModified().toString(Qt::ISODateWithMs);
    }
    files.sort();
    return files;
}

// A program folder as the build lays it out (the template database, the
// report templates, an empty reports/) beside a user's data folder not
// made yet; the program folder marked installed on request.
struct Folders {
    explicit Folders(bool installed) : installed(installed)
    {
        QVERIFY(QDir().mkpath(program.filePath("reports")));
        QVERIFY(QDir().mkpath(program.filePath("temples")));
        for (const QString &name : QDir(ORVEN_BIN_DIR "/temples").entryList(QDir::Files))
            QVERIFY(QFile::copy(ORVEN_BIN_DIR "/temples/" + name, program.filePath("temples/" + name)));
        if (installed)
            program.markInstalled();
        before = filesOf(program.path());
    }

    // Where the programs are to write.
    QString data() const { return installed ? user.path() : program.path(); }
    QString database() const { return data() + "database/orven.db"; }

    // The database made where the main program makes it at its first start.
    void makeDatabase() const
    {
        QVERIFY(QDir().mkpath(data() + "database"));
        QVERIFY(QFile::copy(program.templatePath(), database()));
        QFile::setPermissions(database(), QFile::ReadOwner | QFile::WriteOwner);
    }

    // What was written where nothing should be: a file added to or changed
    // in the installed program folder, or the user's data folder made
    // beside an unpacked one.
    QStringList strayWrites() const
    {
        if (!installed)
            return QFileInfo::exists(user.path()) ? QStringList{user.path()} : QStringList();
        QStringList changed;
        const QStringList now = filesOf(program.path());
        for (const QString &file : now)
            if (!before.contains(file))
                changed << file;
        for (const QString &file : before)
            if (!now.contains(file))
                changed << file;
        return changed;
    }

    ProgramFolder program{ProgramFolder::Database::TemplateOnly};
    UserDataFolder user;
    const bool installed;
    QStringList before;
};

// The main program started and closed as the user does it.
void runMainProgram(const Folders &folders)
{
    Orven02::TfrmMain main(folders.program.path());
    main.close();
}

void addLayouts()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("unpacked") << false;
    QTest::newRow("installed") << true;
}

} // namespace

class TestInstalledPrograms : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetProgramState();
        Clock::setFixedNow(kMoment);
    }
    void cleanup() { Clock::setFixedNow(std::nullopt); }

    // Started twice: the database made once from the template and kept,
    // the settings written at the first close read at the second start.
    void mainProgramKeepsItsFilesInTheDataFolder_data() { addLayouts(); }
    void mainProgramKeepsItsFilesInTheDataFolder()
    {
        QFETCH(bool, installed);
        const Folders folders(installed);
        ScriptedMessages messages;
        {
            Orven02::TfrmMain main(folders.program.path());
            QCOMPARE(messages.texts(), QStringList());
            QCOMPARE(Orven02::AppSetings.DataBasePath, folders.database());
            QCOMPARE(readAll(folders.database()), readAll(folders.program.templatePath()));
            control<QAction>(&main, "mnuServiceRefreshUser")->trigger();
            main.close();
        }
        const QStringList settings = QString::fromUtf8(readAll(folders.data() + "orven.ini")).split('\n');
        QVERIFY(settings.contains("DataBasePath=" + folders.database()));
        QVERIFY(settings.contains("RefreshAuto=0"));
        QCOMPARE(QDir(folders.data() + "database/backups").entryList(QDir::Files), QStringList{kDailyCopy});

        addOrganization(folders.database(), "Сохранённая");
        {
            Orven02::TfrmMain main(folders.program.path());
            QCOMPARE(Orven02::AppSetings.RefreshAuto, 0);
            QVERIFY(control<QAction>(&main, "mnuServiceRefreshUser")->isChecked());
            main.close();
        }
        QCOMPARE(organizationNames(folders.database()), QStringList{"Сохранённая"});
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(folders.strayWrites(), QStringList());
    }

    // A data folder that cannot be made gets the message of a program
    // folder without a database folder.
    void mainProgramSaysWhenItCannotMakeTheDataFolder()
    {
        const Folders folders(true);
        writeFile(folders.user.path().chopped(1), "a file where the folder would go");
        ScriptedMessages messages;
        Orven02::TfrmMain main(folders.program.path());
        QCOMPARE(messages.texts(), QStringList{"Unable to Create new Database!"});
        QCOMPARE(messages.shown().first().kind, MessageKind::Plain);
        QCOMPARE(folders.strayWrites(), QStringList());
    }

    // The page is written in the data folder from the user's header and the
    // installed footer, and the print program started there finds it.
    void printingUsesTheUsersTemplateAndHandsThePageToTypeset_data() { addLayouts(); }
    void printingUsesTheUsersTemplateAndHandsThePageToTypeset()
    {
        QFETCH(bool, installed);
        const Folders folders(installed);
        writeFile(folders.data() + "temples/theme_header.html",
                  "<html><head><meta charset=\"utf-8\"></head><body><h1>Программа пользователя: $TitleInstruction</h1>"
                  "<table><tbody>");
        Orven02::ProgrammeData programme;
        programme.instructionTitle = "Вводный инструктаж";
        programme.topics = {{"Общие сведения", "", "45", 45}};
        programme.totalMinutes = 45;
        ShellRecording shell;

        Orven02::HtmlReport::printPieces(folders.program.path(),
                                         Orven02::programmePieces(folders.program.path(), programme));

        const QString page = QString::fromUtf8(readAll(folders.data() + "reports/report.html"));
        QVERIFY(page.contains("Программа пользователя: Вводный инструктаж"));
        QVERIFY(page.contains("Программу составил:"));
        QCOMPARE(shell->started,
                 QStringList{executablePath(folders.program.path(), "Typeset") + "|" + folders.data() + "|wait"});

        QTemporaryDir output;
        const QString pdf = output.filePath("printed.pdf");
        QProcess typeset;
        typeset.setWorkingDirectory(shell->started.first().section('|', 1, 1));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        typeset.setProcessEnvironment(environment);
        typeset.start(ORVEN_BIN_DIR "/Typeset", {"--pdf", pdf});
        QVERIFY(typeset.waitForFinished(60000));
        QCOMPARE(typeset.exitCode(), 0);
        QVERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(folders.strayWrites(), QStringList());
    }

    void defaultCommissionIsKeptInTheDataFolder_data() { addLayouts(); }
    void defaultCommissionIsKeptInTheDataFolder()
    {
        QFETCH(bool, installed);
        const Folders folders(installed);
        folders.makeDatabase();
        Orven02::AppSetings.AppPath = folders.program.path();
        Orven02::AppSetings.DataBasePath = folders.database();
        ScriptedMessages messages;
        messages.answerQuestions({true, true});
        {
            Orven02::TfrmProtocol saving;
            Orven02::GridRows::append(control<StringGrid>(&saving, "sgdCommission"),
                                      {"7", "1", "Сидоров Олег Ильич", "Главный инженер"});
            saving.tbtnSaveCommissionClick();
        }
        QCOMPARE(readAll(folders.data() + "database/commission.dat").size(), 408);

        Orven02::TfrmProtocol loading;
        loading.tbtnLoadCommissionClick();
        QCOMPARE(control<StringGrid>(&loading, "sgdCommission")->cell(2, 1), QString("Сидоров Олег Ильич"));
        QCOMPARE(folders.strayWrites(), QStringList());
    }

    // The service program finds the database the main program made, lists
    // the main program's daily copy, backs up and restores there.
    void serviceProgramWorksOnTheDataFoldersDatabase_data() { addLayouts(); }
    void serviceProgramWorksOnTheDataFoldersDatabase()
    {
        QFETCH(bool, installed);
        const Folders folders(installed);
        ScriptedMessages messages;
        runMainProgram(folders);
        addOrganization(folders.database(), "После копии");
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.filePath("copy.arh");
        messages.answerFileNames({backup});

        BaseKeep::TfrmMain service(folders.program.path());
        QVERIFY(service.DBFound);
        QCOMPARE(service.DBFileName, folders.database());
        auto *list = control<QTreeWidget>(&service, "lstBackups");
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(2), kDailyCopy);

        service.btnCreateArchiveClick();
        QCOMPARE(organizationNames(backup), QStringList{"После копии"});
        list->setCurrentItem(list->topLevelItem(0));
        messages.answerQuestions({true});
        control<QPushButton>(&service, "btnRestoreListed")->click();

        QCOMPARE(organizationNames(folders.database()), QStringList());
        QCOMPARE(organizationNames(folders.data() + "database/backups/" + kSafetyCopy), QStringList{"После копии"});
        QCOMPARE(messages.texts().size(), 3);
        QVERIFY(messages.texts().at(0).startsWith("Копия успешно сохранена!"));
        QVERIFY(messages.texts().at(1).startsWith("Восстановить базу данных из копии «" + kDailyCopy + "» от "));
        QVERIFY(messages.texts().at(2).startsWith("Копия успешно восстановлена!"));
        QCOMPARE(folders.strayWrites(), QStringList());
    }

    void commandLineWorksOnTheDataFoldersDatabase_data() { addLayouts(); }
    void commandLineWorksOnTheDataFoldersDatabase()
    {
        QFETCH(bool, installed);
        const Folders folders(installed);
        folders.makeDatabase();

        const Outcome checked = orvenctl({"check"}, folders.program.path());
        QCOMPARE(checked.err, QString());
        QCOMPARE(checked.out,
                 "База данных в порядке: " + QDir::toNativeSeparators(folders.database())
                     + "\nВерсия базы данных 2.\n");

        const Outcome backedUp = orvenctl({"backup"}, folders.program.path());
        const QString copy = folders.data() + "database/backups/" + kDailyCopy;
        QCOMPARE(backedUp.code, 0);
        QCOMPARE(backedUp.out, QDir::toNativeSeparators(copy) + "\n");
        QVERIFY(QFileInfo(copy).size() > 0);
        QCOMPARE(folders.strayWrites(), QStringList());
    }

    // The server named in the data folder's orven.ini is the database.
    void commandLineReadsTheDataFoldersSettings_data() { addLayouts(); }
    void commandLineReadsTheDataFoldersSettings()
    {
        QFETCH(bool, installed);
        const Folders folders(installed);
        writeFile(folders.data() + "orven.ini",
                  "[DataBase]\nServerConnection=host=server dbname=orven user=engineer\n");

        const Outcome backedUp = orvenctl({"backup"}, folders.program.path());
        QCOMPARE(backedUp.code, 1);
        QVERIFY2(backedUp.err.contains(BaseKeep::ServerTools::kBackup), qPrintable(backedUp.err));
        QVERIFY(!QFileInfo::exists(folders.data() + "database/backups"));
        QCOMPARE(folders.strayWrites(), QStringList());
    }
};

ORVEN_TEST_MAIN(TestInstalledPrograms)
#include "tst_installed_programs.moc"
