// Draws README's pictures from the real windows: the control table, the
// compliance overview, the training plan and the messages of a generated
// organization on a 1366×768 screen, and a printed protocol, programme,
// training card, briefing journal and training schedule as Typeset lays
// them out. `make screenshots` runs it; the pictures go to the folder given
// as the first argument, the user's guide's to the second when one is given.

#include "app/dialogs.h"
#include "app/mdlMain.h"
#include "control/trainingcardwindow.h"
#include "controldata.h"
#include "guideshots.h"
#include "kit/handover.h"
#include "programfolder.h"
#include "protocols/mdlprotocol.h"
#include "recordingshell.h"
#include "scriptedmessages.h"
#include "shotfiles.h"
#include "system/clock.h"
#include "ui/datebox.h"
#include "ui/dialogrunner.h"
#include "ui/reportingapplication.h"
#include "ui/stringgrid.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cstdio>

using namespace Orven02;

namespace {

// The main window and both dialogs are resized to this before they are grabbed, so those pictures
// share one size whatever the screen of the machine.
constexpr QSize kLaptopScreen(1366, 768);

// Titles an engineer would see rather than the generator's numbered ones.
const QStringList kInstructionTitles = {
    QStringLiteral("Вводный инструктаж"),
    QStringLiteral("Первичный инструктаж на рабочем месте"),
    QStringLiteral("Повторный инструктаж"),
    QStringLiteral("Обучение по охране труда"),
    QStringLiteral("Проверка знаний требований охраны труда"),
    QStringLiteral("Пожарно-технический минимум"),
    QStringLiteral("Электробезопасность, II группа"),
    QStringLiteral("Работы на высоте"),
    QStringLiteral("Оказание первой помощи пострадавшим"),
    QStringLiteral("Безопасные методы работы с инструментом"),
};

// The topics of the induction's programme, with their minutes.
const QList<std::pair<QString, int>> kInductionTopics = {
    {QStringLiteral("Общие сведения о предприятии, характерные особенности производства"), 15},
    {QStringLiteral("Основные положения законодательства об охране труда"), 30},
    {QStringLiteral("Правила внутреннего трудового распорядка, ответственность за нарушение правил"), 15},
    {QStringLiteral("Основные опасные и вредные производственные факторы"), 30},
    {QStringLiteral("Средства индивидуальной защиты, порядок их выдачи"), 15},
    {QStringLiteral("Действия работников при несчастном случае, оказание первой помощи"), 15},
};

// The build's templates and an empty reports folder, as an installed
// program folder has them.
void preparePrinting(const ProgramFolder &folder)
{
    // ORVEN_BIN_DIR is a string literal joined to the path at compile time, so the templates come
    // from the build's own directory.
    const QDir shipped(QStringLiteral(ORVEN_BIN_DIR "/temples"));
    // QFile::copy neither creates a folder nor replaces a file, so temples has to exist before the
    // loop and must not already hold a template of the same name.
    QDir(folder.path()).mkpath(QStringLiteral("temples"));
    QDir(folder.path()).mkpath(QStringLiteral("reports"));
    for (const QString &name : shipped.entryList(QDir::Files))
        if (!QFile::copy(shipped.filePath(name), folder.filePath(QStringLiteral("temples/") + name)))
            fail(QStringLiteral("cannot copy the template %1").arg(name));
}

// Fills the database and writes the settings file, then returns the orgID that the later queries
// in main filter by. It has to run before the main window is built, because the window opens on
// what is set here.
qint64 prepareOrganization(const ProgramFolder &folder)
{
    const qint64 orgID = generateControlOrganization(folder.databasePath(), kControlSmall, Clock::today());
    folder.exec(QStringLiteral("UPDATE tblOrganizations SET orgCurent = 1 WHERE orgID = ?1"), {orgID});
    // The program opens on the organization its settings file names.
    QFile settings(folder.filePath(QStringLiteral("orven.ini")));
    // The write is tried only on an opened file and returns -1 on failure. The text is flushed at
    // the latest when settings is destroyed at the end of this function, which is still before
    // main builds the window.
    if (!settings.open(QIODevice::WriteOnly)
        || settings.write(QStringLiteral("[CurrentOrganization]\nID=%1\nShortTitle=Предприятие S\n"
                                         "FullTitle=ООО «Предприятие S»\nDirectorPosition=Генеральный директор\n"
                                         "DirectorName=Иванов И.И.\nResponsPosition=Специалист по охране труда\n"
                                         "ResponsName=Петрова А.С.\n")
                              .arg(orgID)
                              .toUtf8())
               < 0)
        fail(QStringLiteral("cannot write the settings file"));
    // Titles are matched by position in insID order: i = 0 renames the instruction with the
    // smallest insID, i = 9 the tenth. kControlSmall asks for ten instructions, one for each
    // title. An offset past the last row would select NULL and update nothing.
    for (qsizetype i = 0; i < kInstructionTitles.size(); ++i)
        folder.exec(QStringLiteral("UPDATE tblInstructions SET insTitle = ?1 WHERE insID = "
                                   "(SELECT insID FROM tblInstructions WHERE insOrgID = ?2 ORDER BY insID LIMIT 1 OFFSET ?3)"),
                    {kInstructionTitles.at(i), orgID, i});
    // The smallest insID is the row the loop above renamed at i = 0, the induction, so the topics
    // below belong to that title.
    const qint64 induction =
        folder.stored(QStringLiteral("SELECT MIN(insID) FROM tblInstructions WHERE insOrgID = ?1"), {orgID}).toLongLong();
    // Incremented before use, so the six topics are stored with thmOrder 1 to 6.
    int order = 0;
    for (const auto &[title, minutes] : kInductionTopics)
        folder.exec(QStringLiteral("INSERT INTO tblThemes (thmOrgID, thmInsID, thmTitle, thmDuration, thmOrder) "
                                   "VALUES (?1, ?2, ?3, ?4, ?5)"),
                    {orgID, induction, title, minutes, ++order});
    return orgID;
}

// The page the program leaves for Typeset, rendered by the real Typeset to
// PDF and one of its pages to PNG.
void printedPage(const ProgramFolder &folder, const QString &picture, int page = 1)
{
    // Each call writes the same PDF, so its page is turned into a picture here, before the next
    // report replaces it.
    const QString pdf = folder.filePath(QStringLiteral("reports/printed.pdf"));
    QProcess typeset;
    // The command line names no report, only the PDF to write; the program folder as working
    // directory is what ties Typeset to the job just printed.
    typeset.setWorkingDirectory(folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Added to a copy of the system's environment, so Typeset keeps the other variables and needs
    // no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    typeset.setProcessEnvironment(environment);
    typeset.start(QStringLiteral(ORVEN_BIN_DIR "/Typeset"), {QStringLiteral("--pdf"), pdf});
    // waitForFinished is false when the process did not start or ran over a minute; the exit code
    // is asked for only after it has ended.
    if (!typeset.waitForFinished(60000) || typeset.exitCode() != 0)
        fail(QStringLiteral("Typeset did not render the report: ") + QString::fromLocal8Bit(typeset.readAllStandardError()));
    QProcess raster;
    // pdftoppm adds the extension itself, so ".png" is cut off: "protocol-1.png" is passed as
    // "protocol-1". With -singlefile no page number is put in the name. At 60 dots per inch an A4
    // page comes out about 496 by 702 pixels.
    raster.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                  QString::number(page), QStringLiteral("-singlefile"), pdf, picture.chopped(4)});
    if (!raster.waitForFinished(60000) || raster.exitCode() != 0)
        fail(QStringLiteral("pdftoppm (poppler-utils) did not render the PDF"));
    // The picture was written by pdftoppm and not through save, so its path is printed here in the
    // same form.
    std::printf("%s\n", qPrintable(picture));
}

// The workplace journal of the last twelve months printed from the protocols page,
// its first page of rows. The generated instructions get the kinds their
// titles tell, the persons their professions and the commissions a foreman.
void workplaceJournal(TfrmMain &main, const ProgramFolder &folder, qint64 orgID, const QString &picture)
{
    // Position decides here as in kInstructionTitles: index 1, the first briefing at the
    // workplace, gets "primary", and index 8, first aid, gets "other". Reordering one list means
    // reordering the other.
    const QStringList kinds{QStringLiteral("intro"),    QStringLiteral("primary"),  QStringLiteral("repeated"),
                            QStringLiteral("training"), QStringLiteral("training"), QStringLiteral("training"),
                            QStringLiteral("training"), QStringLiteral("training"), QStringLiteral("other"),
                            QStringLiteral("other")};
    for (qsizetype i = 0; i < kinds.size(); ++i)
        folder.exec(QStringLiteral("UPDATE tblInstructions SET insKind = ?1 WHERE insID = (SELECT insID FROM "
                                   "tblInstructions WHERE insOrgID = ?2 ORDER BY insID LIMIT 1 OFFSET ?3)"),
                    {kinds.at(i), orgID, i});
    // Rows with itprComMember 1 get the foreman's title, the others the title of the person's
    // profession, or NULL where the lookup finds none.
    folder.exec(QStringLiteral("UPDATE tblItemsProtocols SET itprProf = CASE itprComMember WHEN 1 THEN 'Мастер участка' "
                               "ELSE (SELECT prfTitle FROM tblProfessions WHERE prfID = (SELECT perProfessionID FROM "
                               "tblPersons WHERE perID = itprIDPerson)) END WHERE itprIDOrg = ?1"),
                {orgID});
    auto *pages = main.findChild<QTabWidget *>(QStringLiteral("pgMain"));
    pages->setCurrentWidget(main.findChild<QWidget *>(QStringLiteral("tshProtocols")));
    QTest::qWait(300);
    // Set before the click that opens the dialog, so the handler makes the choices and no user is
    // needed. Print is clicked inside it, so the report is made although the dialog then ends as
    // rejected.
    DialogRunner::setHandler([](QDialog &dialog) {
        auto *kind = dialog.findChild<QComboBox *>(QStringLiteral("cmbKind"));
        // findText wants the exact text and gives -1 when it is absent, which would leave the box
        // with nothing chosen.
        kind->setCurrentIndex(kind->findText(QStringLiteral("Журнал регистрации инструктажа на рабочем месте")));
        dialog.findChild<DateBox *>(QStringLiteral("dteFrom"))->setDate(Clock::today().addYears(-1));
        dialog.findChild<QPushButton *>(QStringLiteral("btnPrint"))->click();
        return int(QDialog::Rejected);
    });
    main.findChild<QToolButton *>(QStringLiteral("tbtnJournals"))->click();
    DialogRunner::setHandler({});
    // The command was left by the handler's print click; page 2 is asked for because the rows
    // start there.
    printedPage(folder, picture, 2);
}

// The overview opened from the control page, the overdue persons of the
// first division listed below it.
void complianceOverview(TfrmMain &main, const QString &picture)
{
    // The handler keeps only a reference to picture, so it is taken out again after the click,
    // before that reference can dangle.
    DialogRunner::setHandler([&picture](QDialog &window) {
        window.resize(kLaptopScreen);
        window.show();
        // Lets the event loop lay out and paint the window; the cell's position used for the click
        // depends on that.
        QTest::qWait(300);
        auto *grid = window.findChild<StringGrid *>(QStringLiteral("sgrdCompliance"));
        // An item view takes its mouse events on the viewport, and the cell's centre is given in
        // the viewport's coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(4, 2).center());
        QTest::qWait(300);
        save(window.grab(), picture);
        return int(QDialog::Rejected);
    });
    main.findChild<QToolButton *>(QStringLiteral("tbtnCompliance"))->click();
    DialogRunner::setHandler({});
}

// The training plan opened from the control page on next month, the
// persons of its first group selected, and its schedule printed.
void trainingPlan(TfrmMain &main, const QString &picture)
{
    DialogRunner::setHandler([&picture](QDialog &window) {
        window.resize(kLaptopScreen);
        window.show();
        QTest::qWait(300);
        // Index 1 is next month. It is set before the click below, so that the group is picked
        // from that month's counts.
        window.findChild<QComboBox *>(QStringLiteral("cmbPeriod"))->setCurrentIndex(1);
        auto *counts = window.findChild<StringGrid *>(QStringLiteral("sgrdPlanCounts"));
        QTest::mouseClick(counts->viewport(), Qt::LeftButton, {}, counts->cellRect(0, 1).center());
        QTest::qWait(300);
        save(window.grab(), picture);
        // Comes after the grab, so printing cannot alter the picture. The report left by this
        // click is the one main hands to printedPage next.
        window.findChild<QToolButton *>(QStringLiteral("tbtnPrintSchedule"))->click();
        return int(QDialog::Rejected);
    });
    main.findChild<QToolButton *>(QStringLiteral("tbtnPlan"))->click();
    DialogRunner::setHandler({});
}

} // namespace

// Each printed picture takes two steps, a click on a print button and then printedPage, and no
// other print may come between them. The data, the settings file and the templates are in place
// before the window is built, and the journal comes last because it changes the data.
int main(int argc, char **argv)
{
    ReportingApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2 && arguments.size() != 3)
        fail(QStringLiteral("usage: readme_screenshots OUTPUT_FOLDER [GUIDE_FOLDER]"));
    const QDir out(arguments.at(1));
    // Neither object is used by name again; they are named locals so that both last until main
    // returns.
    const ScriptedMessages boxes;
    const ShellRecording shell;
    // The pages open the person card and the protocol editor through these openers, so they are
    // connected before any window exists.
    connectDialogOpeners();

    const ProgramFolder folder;
    const qint64 orgID = prepareOrganization(folder);
    preparePrinting(folder);

    // Declared after folder and so destroyed before it, which keeps the program's files there for
    // as long as the window lives. From here on the name main means the window, not this function.
    TfrmMain main(folder.path());
    main.resize(kLaptopScreen);
    main.show();
    QTest::qWait(500);
    auto *pages = main.findChild<QTabWidget *>(QStringLiteral("pgMain"));
    pages->setCurrentWidget(main.findChild<QWidget *>(QStringLiteral("tshControl")));
    QTest::qWait(500);
    save(main.grab(), out.filePath(QStringLiteral("control-table.png")));
    complianceOverview(main, out.filePath(QStringLiteral("compliance.png")));
    trainingPlan(main, out.filePath(QStringLiteral("training-plan.png")));
    printedPage(folder, out.filePath(QStringLiteral("plan-schedule-1.png")));
    pages->setCurrentWidget(main.findChild<QWidget *>(QStringLiteral("tshOrganization")));
    QTest::qWait(500);
    save(main.grab(), out.filePath(QStringLiteral("main-window.png")));

    // The editor's constructor takes no argument, so the protocol to open is put in this global
    // first.
    CurrentProtocolID = folder.stored(QStringLiteral("SELECT MIN(prtID) FROM tblProtocols WHERE prtOrgID = ?1"),
                                      {orgID})
                            .toLongLong();
    {
        // The editor is never shown: click() runs the button's action without a visible window.
        // The block closes the editor before Typeset is started.
        TfrmProtocol editor;
        editor.findChild<QPushButton *>(QStringLiteral("btnPrint"))->click();
    }
    printedPage(folder, out.filePath(QStringLiteral("protocol-1.png")));

    pages->setCurrentWidget(main.findChild<QWidget *>(QStringLiteral("tshInstructions")));
    QTest::qWait(300);
    // The current cell is set and events are run before the print click, so the button acts on
    // this selection.
    main.findChild<StringGrid *>(QStringLiteral("sgrdInstructions"))->setCurrentCell(1, 1);
    QTest::qWait(300);
    main.findChild<QToolButton *>(QStringLiteral("tbtnPrintTheme"))->click();
    printedPage(folder, out.filePath(QStringLiteral("programme-1.png")));

    // As with the protocol, the card learns its person from a global that has to be set before it
    // is built.
    CurrentPersonID
        = folder.stored(QStringLiteral("SELECT MIN(perID) FROM tblPersons WHERE perOrgID = ?1"), {orgID}).toLongLong();
    {
        TfrmTrainingCard card;
        card.findChild<QPushButton *>(QStringLiteral("btnPrint"))->click();
    }
    printedPage(folder, out.filePath(QStringLiteral("training-card-1.png")));

    if (arguments.size() == 3)
        drawGuidePictures(main, folder, orgID, QDir(arguments.at(2)));
    // Last: it gives the generated data kinds and professions the other pictures were drawn without.
    workplaceJournal(main, folder, orgID, out.filePath(QStringLiteral("journal-1.png")));
    return 0;
}
