// Every control the programs' windows name carries that name, so that
// tests and the settings find it: each window is built on a small
// organization and every named control is looked up with findChild. Both
// programs' windows are here, each in its own namespace.

#include "app/mdlMain.h"
#include "app/mdlsplah.h"
#include "programstate.h"
#include "umain.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "tst_dialog_fixture.h"

#include <map>

using namespace Orven02;

namespace {

// One expected control. The class name is compared with Qt's meta-object names, so it is written
// as Qt spells it, namespace included, and it may name a base class of the real control. Both
// pointers refer to string literals, so nothing has to be freed.
struct NamedControl {
    const char *name;
    const char *className;
};

// Adds one data row for each listed control. The values are streamed in the order of the columns
// window, name and className, and their types must match those columns exactly, so the columns
// have to be declared before the first call. The window is part of the row's tag, because names
// such as btnOk and Label1 occur in several windows.
void controls(const char *window, std::initializer_list<NamedControl> named)
{
    for (const NamedControl &control : named)
        QTest::addRow("%s/%s", window, control.name) << QString::fromLatin1(window) << QString::fromLatin1(control.name)
                                                     << QByteArray(control.className);
}

} // namespace

class TestControlNames : public QObject {
    Q_OBJECT

    std::unique_ptr<DialogDatabase> m_db;
    // Exists from initTestCase to cleanupTestCase, so it is in place while windows are built and
    // while they are destroyed.
    std::unique_ptr<ScriptedMessages> m_messages;
    // Owns the built windows, keyed by the window name used in the data rows. Being declared last,
    // it would also be destroyed first if cleanupTestCase did not run, so the windows still go
    // before the database.
    std::map<QString, std::unique_ptr<QWidget>> m_windows;

    // Returns the window for a key, building it on the first request. The map keeps ownership, so
    // callers must not delete the result, and the pointer is good until cleanupTestCase clears the
    // map.
    QWidget *window(const QString &name)
    {
        // Indexing the map creates an empty slot for a new key, and the reference lets the
        // branches below fill that slot directly. If a build yields null the slot stays empty, and
        // the next row for that window tries again.
        std::unique_ptr<QWidget> &built = m_windows[name];
        if (!built) {
            // This key is a namespace, not a class name: both programs call their main window
            // TfrmMain, so one of them needs a key of its own. The same word has to be used in the
            // data rows below. Both main windows work on the folder of the shared test database.
            if (name == QLatin1String("BaseKeep"))
                built = std::make_unique<BaseKeep::TfrmMain>(m_db->folder().path());
            else if (name == QLatin1String("TfrmMain"))
                built = std::make_unique<TfrmMain>(m_db->folder().path());
            else if (name == QLatin1String("TfrmSplash"))
                built = std::make_unique<TfrmSplash>();
            else
                built = m_db->open(name);
        }
        return built.get();
    }

private slots:
    // Runs once before the first test. The database comes first because the windows are built on
    // its folder or opened through it.
    void initTestCase()
    {
        m_db = std::make_unique<DialogDatabase>();
        m_messages = std::make_unique<ScriptedMessages>();
    }
    // Runs before each data row, while the windows already built stay alive. The checks on them
    // should therefore look at names and classes, which a reset of the program state does not
    // alter, and not at values shown in the controls.
    void init() { resetProgramState(); }
    void cleanupTestCase()
    {
        // The windows go first, while the database they were built on and the message object are
        // still there. The database goes last. Leaving this to the members' destructors would give
        // the same order, but later, after Qt Test has finished with the object.
        m_windows.clear();
        m_messages.reset();
        m_db.reset();
    }

    void everyNamedControlIsFound_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("className");
        controls("TfrmOrganizations",
                 {{"tlbMainOrg", "QToolBar"}, {"tbtnNewOrg", "QToolButton"}, {"tbtnEditOrg", "QToolButton"},
                  {"tbtnDelOrg", "QToolButton"}, {"tbtSetCurOrg", "QToolButton"}, {"grdOrganizations", "DataGrid"},
                  {"lblDisplayCurOrg", "QLabel"}, {"dbtxtTitle", "QLineEdit"}, {"dbmFullTitle", "QPlainTextEdit"},
                  {"dbmAddress", "QPlainTextEdit"}, {"dbmContacts", "QPlainTextEdit"}, {"gbDirector", "QGroupBox"},
                  {"dbtxtDirectorPosition", "QLineEdit"}, {"dbtxtDirectorsName", "QLineEdit"},
                  {"gbResponse", "QGroupBox"}, {"dbtxtResponsePosition", "QLineEdit"},
                  {"dbtxtResponseName", "QLineEdit"}, {"btnOk", "QPushButton"}, {"btnCancel", "QPushButton"},
                  {"pnlCurrentOrg", "QWidget"}});
        controls("TfrmTask",
                 {{"dteDateReg", "DateBox"}, {"chkDone", "QCheckBox"}, {"ledDescription", "QLineEdit"},
                  {"dteDateExpiration", "DateBox"}, {"lblTaskStatus", "QLabel"}, {"cmbGroupTasks", "QComboBox"},
                  {"edtResponsible", "QLineEdit"}, {"edtExecutor", "QLineEdit"}, {"memNote", "QPlainTextEdit"},
                  {"btnOk", "QPushButton"}, {"btnClose", "QPushButton"}});
        controls("TfrmDivision",
                 {{"Label1", "QLabel"}, {"stxCurOrgTitle", "QLabel"}, {"Label2", "QLabel"},
                  {"txtTitleDiv", "QLineEdit"}, {"Label3", "QLabel"}, {"stxParentDivision", "QLabel"},
                  {"btnChoiceDivision", "QPushButton"}, {"btnClearDivision", "QPushButton"}, {"Label4", "QLabel"},
                  {"stxManager", "QLabel"}, {"btnChoiceManager", "QPushButton"}, {"btnClearManager", "QPushButton"},
                  {"Label5", "QLabel"}, {"mtxNote", "QPlainTextEdit"}, {"btnOk", "QPushButton"},
                  {"btnClose", "QPushButton"}});
        controls("TfrmChoiceDivision",
                 {{"grdDivisions", "DataGrid"}, {"btnOk", "QPushButton"}, {"btnClose", "QPushButton"}});
        controls("TfrmChoicePerson",
                 {{"imgSearch", "QLabel"}, {"txtSearch", "QLineEdit"}, {"btnSearch", "QPushButton"},
                  {"cmbDivisions", "QComboBox"}, {"dbgPersons", "DataGrid"}, {"mnuChoicePerson", "QAction"},
                  {"mnuSearchPerson", "QAction"}, {"mnuOpenPerson", "QAction"}, {"btnOk", "QPushButton"},
                  {"btnCLose", "QPushButton"}, {"pmnPerson", "QMenu"}});
        controls("TfrmPerson",
                 {{"txtTabNum", "QLineEdit"}, {"cmbDivisions", "QComboBox"}, {"txtLastName", "QLineEdit"},
                  {"txtFirstName", "QLineEdit"}, {"txtMiddlleName", "QLineEdit"}, {"cmbSex", "QComboBox"},
                  {"dteBirthDate", "DateBox"}, {"dteHireDate", "DateBox"}, {"cmbProfessions", "QComboBox"},
                  {"btnProfessionsBook", "QPushButton"}, {"txtRank", "QLineEdit"}, {"txtEducation", "QLineEdit"},
                  {"txtPhones", "QLineEdit"}, {"txtAddress", "QLineEdit"}, {"stxFullName", "QLabel"},
                  {"sgdLicences", "StringGrid"}, {"dbgProtocols", "DataGrid"}, {"btnOk", "QPushButton"},
                  {"btnSave", "QPushButton"}, {"btnClose", "QPushButton"}, {"pgPerson", "QTabWidget"},
                  {"tbsPersonalData", "QWidget"}, {"tbsLicences", "QWidget"}, {"tbsInstructions", "QWidget"},
                  {"tlbLicences", "QToolBar"}, {"tbtnNewLicence", "QToolButton"}, {"tbtnEditLicence", "QToolButton"},
                  {"tbtnDeleteLicence", "QToolButton"}, {"btnTrainingCard", "QPushButton"}});
        controls("TfrmLicence",
                 {{"txtNumDoc", "QLineEdit"}, {"dtpDateIssue", "DateBox"}, {"txtTypeDoc", "QLineEdit"},
                  {"txtIssueDoc", "QLineEdit"}, {"dtpDateValid", "DateBox"}, {"chkValidDate", "QCheckBox"},
                  {"btnOk", "QPushButton"}, {"btnClose", "QPushButton"}});
        controls("TfrmProfessions",
                 {{"tbtnNewProfession", "QToolButton"}, {"tbtnEditProfession", "QToolButton"},
                  {"tbtnDeleteProfession", "QToolButton"}, {"tbtnFindProfession", "QToolButton"},
                  {"Label1", "QLabel"}, {"txtCode", "QLineEdit"}, {"Label2", "QLabel"}, {"txtTitle", "QLineEdit"},
                  {"Label3", "QLabel"}, {"memNotes", "QPlainTextEdit"}, {"btnSave", "QPushButton"},
                  {"btnCancel", "QPushButton"}, {"dbgProfessions", "DataGrid"}, {"btnOk", "QPushButton"},
                  {"btnClose", "QPushButton"}});
        controls("TfrmInstruction",
                 {{"Label1", "QLabel"}, {"txtTitle", "QLineEdit"}, {"Label2", "QLabel"}, {"txtPeriod", "QLineEdit"},
                  {"Label3", "QLabel"}, {"imIconInfo", "QToolButton"}, {"Label4", "QLabel"},
                  {"memNote", "QPlainTextEdit"}, {"btnOk", "QPushButton"}, {"btnClose", "QPushButton"},
                  {"pntPeriodHelp", "QWidget"}});
        controls("TfrmThemes",
                 {{"Label1", "QLabel"}, {"stxInstructions", "QLabel"}, {"Label2", "QLabel"},
                  {"txtTitle", "QLineEdit"}, {"Label3", "QLabel"}, {"txtDuration", "QLineEdit"},
                  {"Label4", "QLabel"}, {"memDescribe", "QPlainTextEdit"}, {"btnOk", "QPushButton"},
                  {"btnClose", "QPushButton"}});
        controls("TfrmFilterProtocol",
                 {{"chkDate", "QCheckBox"}, {"lblDate1", "QLabel"}, {"dteStartDate", "DateBox"},
                  {"lblDate2", "QLabel"}, {"dteEndDate", "DateBox"}, {"chkInstructions", "QCheckBox"},
                  {"cmbInstructions", "QComboBox"}, {"chkDivisions", "QCheckBox"}, {"cmbDivisions", "QComboBox"},
                  {"chkStatus", "QCheckBox"}, {"cmbStatus", "QComboBox"}, {"btnOk", "QPushButton"},
                  {"btnClose", "QPushButton"}});
        controls("TfrmProtocol",
                 {{"txtNumProtocol", "QLineEdit"}, {"dtpDateProtocol", "DateBox"},
                  {"cmbStatusProtocol", "QComboBox"}, {"cmbInstruction", "QComboBox"}, {"cmbDivisions", "QComboBox"},
                  {"dtpDateOrder", "DateBox"}, {"txtNumOrder", "QLineEdit"}, {"cmbReason", "QComboBox"},
                  {"pnlTopProtocol", "QWidget"}, {"pnlBottomProtocol", "QWidget"}, {"btnPrint", "QPushButton"},
                  {"btnImportExcel", "QPushButton"}, {"lblWarning", "QLabel"}, {"btnOk", "QPushButton"},
                  {"btnClose", "QPushButton"}, {"pgcProtocol", "QTabWidget"}, {"tbsPersonals", "QWidget"},
                  {"tlbPersonProtocol", "QToolBar"}, {"btnAddPerson", "QToolButton"},
                  {"btnDelPerson", "QToolButton"}, {"sgdPersons", "StringGrid"}, {"tbsComissions", "QWidget"},
                  {"tlbComissionProtocol", "QToolBar"}, {"btnAddMember", "QToolButton"},
                  {"btnDelMember", "QToolButton"}, {"tbtnLoadCommission", "QToolButton"},
                  {"tbtnSaveCommission", "QToolButton"}, {"sgdCommission", "StringGrid"}, {"pmnPerson", "QMenu"},
                  {"mnuAddPerson", "QAction"}, {"mnuDelPerson", "QAction"}, {"pmnComission", "QMenu"},
                  {"mnuAddMember", "QAction"}, {"mnuDelMember", "QAction"}});
        controls("TfrmQuickInstruction",
                 {{"dtpDateInstr", "DateBox"}, {"lblWarning", "QLabel"}, {"txtInstructionTitle", "QLineEdit"},
                  {"txtPerson", "QLineEdit"}, {"btnOk", "QPushButton"}, {"btnCancel", "QPushButton"}});
        controls("TfrmExcelImport",
                 {{"lblMessage1", "QLabel"}, {"optExcel2003", "QRadioButton"}, {"optExcel2007", "QRadioButton"},
                  {"optOpenOffice", "QRadioButton"}, {"optCSV", "QRadioButton"}, {"lblMessage2", "QLabel"},
                  {"lblMessage3", "QLabel"}, {"cmdOk", "QPushButton"}, {"cmdClose", "QPushButton"}});
        controls("TfrmTrainingCard",
                 {{"lblPersonName", "QLabel"}, {"lblPersonNumber", "QLabel"}, {"lblProfession", "QLabel"},
                  {"lblDivision", "QLabel"}, {"lblOrganization", "QLabel"},
                  {"sgrdTrainingInstructions", "StringGrid"}, {"sgrdTrainingDocuments", "StringGrid"},
                  {"btnPrint", "QPushButton"}, {"btnExport", "QPushButton"}, {"btnClose", "QPushButton"}});
        controls("TfrmJournals",
                 {{"cmbKind", "QComboBox"}, {"cmbDivision", "QComboBox"}, {"dteFrom", "DateBox"},
                  {"dteTo", "DateBox"}, {"btnPrint", "QPushButton"}, {"btnExport", "QPushButton"},
                  {"btnClose", "QPushButton"}});
        controls("TfrmAbout",
                 {{"Image1", "QLabel"}, {"lblTitle", "QLabel"}, {"lblVersion", "QLabel"}, {"lblRevision", "QLabel"},
                  {"lblPlatform", "QLabel"}, {"lblCopyRight1", "QLabel"}, {"lblCopyRight2", "QLabel"},
                  {"lblCopyRightLink01", "QLabel"}, {"lblCopyRightLink02", "QLabel"}, {"lblLicences", "QLabel"},
                  {"btnClose", "QPushButton"}});
        controls("BaseKeep",
                 {{"pgcMain", "QTabWidget"},
                  {"tshServiceDB", "QWidget"},
                  {"tshImport", "BaseKeep::ImportPage"},
                  {"imgShrDB1", "QLabel"},
                  {"memShrink", "QPlainTextEdit"},
                  {"fraShrinkDB", "QGroupBox"},
                  {"btnShrinkDB", "QPushButton"},
                  {"fraCreateArchive", "QGroupBox"},
                  {"btnCreateArchive", "QPushButton"},
                  {"fraRestore", "QGroupBox"},
                  {"btnRestore", "QPushButton"},
                  {"pnlBottom", "QWidget"},
                  {"lblProcTitle", "QLabel"},
                  {"ProgressBar", "QProgressBar"},
                  {"btnCloseAndRun", "QPushButton"},
                  {"btnClose", "QPushButton"},
                  {"lblChoiceOrg", "QLabel"},
                  {"cmbOrganization", "QComboBox"},
                  {"txtPathFileExcel", "QLineEdit"},
                  {"btnSelectFile", "QToolButton"},
                  {"txtPrefix", "QLineEdit"},
                  {"chkAddDefaultInstructions", "QCheckBox"},
                  {"btnImport", "QPushButton"},
                  {"StringGrid1", "StringGrid"},
                  {"lstBackups", "QTreeWidget"},
                  {"btnRestoreListed", "QPushButton"},
                  {"tshHistory", "BaseKeep::HistoryPage"},
                  {"cmbHistoryOrganization", "QComboBox"},
                  {"txtHistoryFile", "QLineEdit"},
                  {"btnSelectHistoryFile", "QToolButton"},
                  {"chkSkipErrors", "QCheckBox"},
                  {"btnImportHistory", "QPushButton"},
                  {"grdHistory", "StringGrid"}});
        controls("TfrmSplash",
                 {{"imgBanner", "QLabel"}, {"lblTitle", "QLabel"}, {"lblVersion", "QLabel"},
                  {"lblLoading", "QLabel"}, {"tmrSplash", "QTimer"}});
        controls("TfrmMain",
                 {{"mnuExit", "QAction"},
                  {"mnuServiceDB", "QAction"},
                  {"mnuHelpOrven", "QAction"},
                  {"itmFile", "QMenu"},
                  {"itmView", "QMenu"},
                  {"itmService", "QMenu"},
                  {"itmHelp", "QMenu"},
                  {"pmnTasks", "QMenu"},
                  {"pmnTreeDivisions", "QMenu"},
                  {"pmnDGPerson", "QMenu"},
                  {"pmnInstructions", "QMenu"},
                  {"pmnThemes", "QMenu"},
                  {"pmnProtocols", "QMenu"},
                  {"pmnControl", "QMenu"},
                  {"mnuTrainingCard", "QAction"},
                  {"pmnSortControl", "QMenu"},
                  {"btnChangeOrg", "QToolButton"},
                  {"mnuViewConsiderProfessions", "QAction"},
                  {"mnuViewCompliance", "QAction"},
                  {"tbtnCompliance", "QToolButton"},
                  {"imgAdv", "QLabel"},
                  {"tmrAdv", "QTimer"},
                  {"tbtnRefreshMessage", "QToolButton"},
                  {"tbtnOpenPersonCard", "QToolButton"},
                  {"sgrdMessage", "StringGrid"},
                  {"optAllTask", "QRadioButton"},
                  {"optDoneTask", "QRadioButton"},
                  {"optNotDoneTask", "QRadioButton"},
                  {"optGroup", "QRadioButton"},
                  {"cmbGroupTask", "QComboBox"},
                  {"tbtnNewTask", "QToolButton"},
                  {"tbtnEditTask", "QToolButton"},
                  {"grdTasks", "DataGrid"},
                  {"tbtnDeleteTask", "QToolButton"},
                  {"tbtnMarkTask", "QToolButton"},
                  {"tbntNewDiv", "QToolButton"},
                  {"tbtnEditDiv", "QToolButton"},
                  {"tbtnDeleteDiv", "QToolButton"},
                  {"trvDivisions", "QTreeWidget"},
                  {"txtFindPersons", "QLineEdit"},
                  {"btnSearch", "QToolButton"},
                  {"tbntNewPerson", "QToolButton"},
                  {"tbtnEditPerson", "QToolButton"},
                  {"dbgPerson", "DataGrid"},
                  {"tbtnDeletePerson", "QToolButton"},
                  {"tbntNewIns", "QToolButton"},
                  {"tbtnEditIns", "QToolButton"},
                  {"tbtnDeleteIns", "QToolButton"},
                  {"sgrdInstructions", "StringGrid"},
                  {"sideInstructions", "QWidget"},
                  {"tbntNewTheme", "QToolButton"},
                  {"tbtnEditTheme", "QToolButton"},
                  {"tbtnDeleteTheme", "QToolButton"},
                  {"sgrdThemes", "StringGrid"},
                  {"tbtnPrintTheme", "QToolButton"},
                  {"tbtnExportExcelTheme", "QToolButton"},
                  {"tbntNewInsProf", "QToolButton"},
                  {"tbtnDeleteInsProf", "QToolButton"},
                  {"tbntNewProtocol", "QToolButton"},
                  {"tbtnEditProtocol", "QToolButton"},
                  {"tbtnDeleteProtocol", "QToolButton"},
                  {"tbntCopyProtocol", "QToolButton"},
                  {"tbtnSetFilter", "QToolButton"},
                  {"tbtnDeleteFilter", "QToolButton"},
                  {"dbgProtocols", "DataGrid"},
                  {"tbtnRefreshControls", "QToolButton"},
                  {"tbtnOpenPerson", "QToolButton"},
                  {"tbtnOpenProtocol", "QToolButton"},
                  {"sgrdControl", "StringGrid"},
                  {"btnInstructPerson", "QToolButton"},
                  {"tbtExcelImport", "QToolButton"},
                  {"lblDivisionsTop", "QLabel"},
                  {"mnuAddDivisions", "QAction"},
                  {"mnuEditDivision", "QAction"},
                  {"mnuDeleteDivisions", "QAction"},
                  {"pnlDivisionsTop", "QWidget"},
                  {"mnuFindPerson", "QAction"},
                  {"mnuAddPerson", "QAction"},
                  {"mnuEditPerson", "QAction"},
                  {"mnuDeletePerson", "QAction"},
                  {"sidePers", "QWidget"},
                  {"mnuAddInstruction", "QAction"},
                  {"mnuEditInstruction", "QAction"},
                  {"mnuDeleteInstruction", "QAction"},
                  {"mnuNewTheme", "QAction"},
                  {"mnuEditTheme", "QAction"},
                  {"mnuDeleteTheme", "QAction"},
                  {"pnlPrptpcolsTop", "QWidget"},
                  {"lblInstructionsTop2", "QLabel"},
                  {"lblStateFilter", "QLabel"},
                  {"tlbProtocols", "QToolBar"},
                  {"mnuAddProtocol", "QAction"},
                  {"mnuCopyProtocol", "QAction"},
                  {"mnuEditProtocol", "QAction"},
                  {"mnuDeleteProtocol", "QAction"},
                  {"mnuSetFilter", "QAction"},
                  {"mnuClearFilter", "QAction"},
                  {"pnlControlTop", "QWidget"},
                  {"lblControlTop", "QLabel"},
                  {"lblTitleInstruction", "QLabel"},
                  {"tbtnSortControl", "QToolButton"},
                  {"mnuNameAsc", "QAction"},
                  {"mnuNameDesc", "QAction"},
                  {"mnuProffesionAsc", "QAction"},
                  {"mnuProffesionDesc", "QAction"},
                  {"mnuDivisionAsc", "QAction"},
                  {"mnuDivisionDesc", "QAction"},
                  {"spltOrg", "QSplitter"},
                  {"pnlMessageTop", "QWidget"},
                  {"lblMessageTop", "QLabel"},
                  {"tlbrMessage", "QToolBar"},
                  {"mnuServiceRefresh", "QMenu"},
                  {"mnuServiceRefreshAuto", "QAction"},
                  {"mnuServiceRefreshUser", "QAction"},
                  {"mnuServiceSep", "QAction"},
                  {"mnuCheckUpdate", "QAction"},
                  {"mnuHelpSep", "QAction"},
                  {"mnuAbout", "QAction"},
                  {"mnuMain", "QMenuBar"},
                  {"pgMain", "QTabWidget"},
                  {"stbMain", "QStatusBar"},
                  {"tshOrganization", "QWidget"},
                  {"tshStructura", "QWidget"},
                  {"tshInstructions", "QWidget"},
                  {"tshProtocols", "QWidget"},
                  {"tshControl", "QWidget"},
                  {"mnuViewOrganization", "QAction"},
                  {"mnuViewStructura", "QAction"},
                  {"mnuViewInstructions", "QAction"},
                  {"mnuViewProtocols", "QAction"},
                  {"mnuViewControls", "QAction"},
                  {"pnlOrgSheet", "QWidget"},
                  {"imgOrg", "QLabel"},
                  {"Label1", "QLabel"},
                  {"stxCurOrgTitle", "QLabel"},
                  {"tlbrTasks", "QToolBar"},
                  {"spltStructura", "QSplitter"},
                  {"sideDiv", "QWidget"},
                  {"tlbDivisions", "QToolBar"},
                  {"tlbPersons", "QToolBar"},
                  {"spltInstructions", "QSplitter"},
                  {"tlbInstructions", "QToolBar"},
                  {"spltThemesProf", "QSplitter"},
                  {"tlbThemes", "QToolBar"},
                  {"tlbInsProf", "QToolBar"},
                  {"grdInstProff", "DataGrid"},
                  {"pnlTotalDuration", "QWidget"},
                  {"tlbControl", "QToolBar"}});
    }
    void everyNamedControlIsFound()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QByteArray, className);
        QWidget *built = this->window(window);
        QVERIFY2(built, qPrintable(window));
        const QList<QObject *> found = built->findChildren<QObject *>(name);
        QVERIFY2(!found.isEmpty(), qPrintable(name + " is missing"));
        QVERIFY2(found.first()->inherits(className.constData()),
                 qPrintable(name + " is a " + found.first()->metaObject()->className()));
    }
};

// The windows are widgets, which Qt allows only under a QApplication, so a main without a GUI
// would not do for this test. The moc file is included after it because the Q_OBJECT class is
// declared in this source file and not in a header.
ORVEN_TEST_MAIN(TestControlNames)
#include "tst_control_names.moc"
