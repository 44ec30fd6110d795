/*
 * Builds the main window, starts the program's data and keeps the five pages in step with the
 * chosen organization, the settings and the window size. The constructor makes the menu, pages and
 * status bar first; then FormCreate settles on a database file or a server and tests it, and
 * loadPages fills the pages at once or after the first paint. AppSetings is shared by these steps,
 * while m_databaseConnected and m_pagesLoaded decide which later commands and reloads run and how
 * their errors are treated. Start-up and resize reloads go through reload(), picked tabs through
 * pgMainChange, and closing saves the settings before the daily backup.
 */
#include "mdlMain.h"

#include "banner.h"
#include "databasefile.h"
#include "dialogs.h"
#include "mdlabout.h"
#include "serverdatabase.h"
#include "updatecheck.h"
#include "webaddresses.h"

#include "control/pagecontrol.h"
#include "control/systemmessages.h"
#include "data/apperror.h"
#include "data/databasebackups.h"
#include "data/programdatabase.h"
#include "instructions/pageinstructions.h"
#include "kit/actionstatus.h"
#include "kit/appsettings.h"
#include "kit/busyscope.h"
#include "kit/dialogopeners.h"
#include "kit/firstshown.h"
#include "kit/icons.h"
#include "kit/pagebuilder.h"
#include "kit/savednotice.h"
#include "organizations/mdlorganization.h"
#include "organizations/pageorganization.h"
#include "protocols/pageprotocols.h"
#include "structure/pagestructura.h"
#include "system/clock.h"
#include "system/datafolder.h"
#include "system/shellservices.h"
#include "ui/busycursor.h"
#include "ui/databaseversionnotice.h"
#include "ui/dialogrunner.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/stringgrid.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace Orven02 {

namespace {
constexpr int kStatusPanelWidth = 50;
constexpr int kNoticeMilliseconds = 5000;
constexpr int kResizeSettledMilliseconds = 250;
const QString kReady = QStringLiteral("Готово");
const QString kNoServerStatus = QStringLiteral("Нет связи с сервером базы данных: только просмотр");
} // namespace

// The order matters: AppPath comes first because the banner and the database path are made from
// it, and the pages, status label and timers must exist before FormCreate, which sets them up and
// may write the no-server text into the panel.
TfrmMain::TfrmMain(const QString &appPath, Loading loading, QWidget *parent) : QMainWindow(parent)
{
    AppSetings.AppPath = appPath;
    connectDialogOpeners();
    setWindowIcon(Icons::icon(Icons::Icon::Application));
    buildMenu();
    buildPages();

    stbMainPanel = named(new QLabel(QStringLiteral("  Готово")), "stbMainPanel");
    stbMainPanel->setMinimumWidth(kStatusPanelWidth);
    named(statusBar(), "stbMain");
    statusBar()->addWidget(stbMainPanel, 1);
    tmrStatusNotice = named(new QTimer(this), "tmrStatusNotice");
    tmrStatusNotice->setSingleShot(true);
    tmrStatusNotice->setInterval(kNoticeMilliseconds);
    connect(tmrStatusNotice, &QTimer::timeout, this, &TfrmMain::endNotice);
    SavedFileNotice::setFrame(this);
    m_resizeSettled = named(new QTimer(this), "tmrResizeSettled");
    m_resizeSettled->setSingleShot(true);
    m_resizeSettled->setInterval(kResizeSettledMilliseconds);
    connect(m_resizeSettled, &QTimer::timeout, this, Handlers::guarded(this, &TfrmMain::reloadAfterResize));

    if (!FormCreate()) {
        // With no database file there is nothing to wait for, so the pages count as loaded and
        // resizing still fits the columns. The reloads that follow a resize then fail silently,
        // because m_databaseConnected stays false.
        m_pagesLoaded = true;
    } else if (loading == Loading::AtOnce) {
        loadPages();
    } else {
        // Set before loadPages is scheduled, so that the first load already leaves the staff and
        // protocol lists to the moment their page is shown.
        tshStructura->setLoadWhenSeen(true);
        tshProtocols->setLoadWhenSeen(true);
        FirstShown::whenFirstPainted(this, [this] { loadPages(); });
    }
}

TfrmMain::~TfrmMain()
{
    // Takes back the pointer given in the constructor, so that no later notice is sent to a
    // destroyed window.
    SavedFileNotice::setFrame(nullptr);
}

void TfrmMain::buildMenu()
{
    named(menuBar(), "mnuMain");
    itmFile = named(menuBar()->addMenu(QStringLiteral("&Файл")), "itmFile");
    mnuExit = PageBuilder::menuItem(itmFile, QStringLiteral("mnuExit"), QStringLiteral("Вы&ход"));
    connect(mnuExit, &QAction::triggered, this, Handlers::guarded(this, &TfrmMain::mnuExitClick));

    itmView = named(menuBar()->addMenu(QStringLiteral("&Вид")), "itmView");
    // The order of the rows is the order of the tabs in buildPages: each row's position becomes
    // the item's data and is used as a tab index. For example, mnuViewInstructions is the third
    // row and gets 2, and tshInstructions is the third tab added, index 2. A page moved in one
    // place must be moved in the other.
    const struct {
        QAction **item;
        const char *name;
        const char *caption;
    } viewItems[] = {
        {&mnuViewOrganization, "mnuViewOrganization", "&Организация"},
        {&mnuViewStructura, "mnuViewStructura", "&Структура организации"},
        {&mnuViewInstructions, "mnuViewInstructions", "&Инструктажи, обучение"},
        {&mnuViewProtocols, "mnuViewProtocols", "&Протоколы"},
        {&mnuViewControls, "mnuViewControls", "&Контроль"},
    };
    int tag = 0;
    for (const auto &view : viewItems) {
        QAction *item = PageBuilder::menuItem(itmView, QString::fromLatin1(view.name), QString::fromUtf8(view.caption));
        item->setCheckable(true);
        item->setData(tag++);
        // The lambda captures the item's pointer by value, so each connection keeps its own item
        // after the loop has moved on; one handler then serves all five by reading the item's
        // data.
        connect(item, &QAction::triggered, this, Handlers::guarded([this, item] { mnuViewOrganizationClick(item); }));
        *view.item = item;
    }
    itmView->addSeparator();
    mnuViewConsiderProfessions = PageBuilder::menuItem(itmView, QStringLiteral("mnuViewConsiderProfessions"),
                                                       QStringLiteral("Учитывать профессии инструктажей"));
    mnuViewConsiderProfessions->setCheckable(true);
    connect(mnuViewConsiderProfessions, &QAction::triggered, this,
            Handlers::guarded(this, &TfrmMain::mnuViewConsiderProfessionsClick));
    mnuViewCompliance = PageBuilder::menuItem(itmView, QStringLiteral("mnuViewCompliance"),
                                              QStringLiteral("Сводка по соответствию..."));
    connect(mnuViewCompliance, &QAction::triggered, this, Handlers::guarded(this, &TfrmMain::mnuViewComplianceClick));
    mnuViewPlan = PageBuilder::menuItem(itmView, QStringLiteral("mnuViewPlan"), QStringLiteral("План обучения..."));
    connect(mnuViewPlan, &QAction::triggered, this, Handlers::guarded(this, &TfrmMain::mnuViewPlanClick));
    // The check marks are worked out each time the menu opens, so they are right however the page
    // was changed, and the toggle Qt makes when a checkable item is clicked does not last.
    connect(itmView, &QMenu::aboutToShow, this, Handlers::guarded(this, &TfrmMain::itmViewClick));

    itmService = named(menuBar()->addMenu(QStringLiteral("С&ервис")), "itmService");
    mnuServiceDB = PageBuilder::menuItem(itmService, QStringLiteral("mnuServiceDB"),
                                         QStringLiteral("&Сервис базы данных..."));
    connect(mnuServiceDB, &QAction::triggered, this, Handlers::guarded(this, &TfrmMain::mnuServiceDBClick));
    mnuServiceRefresh = named(itmService->addMenu(QStringLiteral("&Обновление контроля")), "mnuServiceRefresh");
    mnuServiceRefreshAuto = PageBuilder::menuItem(mnuServiceRefresh, QStringLiteral("mnuServiceRefreshAuto"),
                                                  QStringLiteral("&Автоматическое"));
    mnuServiceRefreshUser = PageBuilder::menuItem(mnuServiceRefresh, QStringLiteral("mnuServiceRefreshUser"),
                                                  QStringLiteral("&Пользователем"));
    // A QActionGroup is exclusive by default: checking one mode unchecks the other.
    auto *refreshModes = new QActionGroup(this);
    for (QAction *mode : {mnuServiceRefreshAuto, mnuServiceRefreshUser}) {
        mode->setCheckable(true);
        refreshModes->addAction(mode);
    }
    connect(mnuServiceRefreshAuto, &QAction::triggered, this,
            Handlers::guarded(this, &TfrmMain::mnuServiceRefreshAutoClick));
    connect(mnuServiceRefreshUser, &QAction::triggered, this,
            Handlers::guarded(this, &TfrmMain::mnuServiceRefreshUserClick));
    named(itmService->addSeparator(), "mnuServiceSep");
    mnuCheckUpdate = PageBuilder::menuItem(itmService, QStringLiteral("mnuCheckUpdate"),
                                           QStringLiteral("&Проверить обновления..."));
    connect(mnuCheckUpdate, &QAction::triggered, this, Handlers::guarded(this, &TfrmMain::mnuCheckUpdateClick));

    itmHelp = named(menuBar()->addMenu(QStringLiteral("&Справка")), "itmHelp");
    mnuHelpOrven = PageBuilder::menuItem(itmHelp, QStringLiteral("mnuHelpOrven"), QStringLiteral("&Справка: Orven 2.0"));
    connect(mnuHelpOrven, &QAction::triggered, this, Handlers::guarded(this, &TfrmMain::mnuHelpOrvenClick));
    named(itmHelp->addSeparator(), "mnuHelpSep");
    mnuAbout = PageBuilder::menuItem(itmHelp, QStringLiteral("mnuAbout"), QStringLiteral("&О программе..."));
    connect(mnuAbout, &QAction::triggered, this, Handlers::guarded(this, &TfrmMain::mnuAboutClick));
}

void TfrmMain::buildPages()
{
    // Each page receives this window as its frame, and the tabs are added in the order that the
    // View menu and the switch in pgMainChange count on: 0 organization, 1 structure, 2
    // instructions, 3 protocols, 4 control.
    pgMain = named(new QTabWidget(this), "pgMain");
    tshOrganization = new PageOrganization(*this);
    tshStructura = new PageStructura(*this);
    tshInstructions = new PageInstructions(*this);
    tshProtocols = new PageProtocols(*this);
    tshControl = new PageControl(*this);
    pgMain->addTab(tshOrganization, Icons::icon(Icons::Icon::Organization), QStringLiteral("Организация"));
    pgMain->addTab(tshStructura, Icons::icon(Icons::Icon::Structure), QStringLiteral("Структура организации"));
    pgMain->addTab(tshInstructions, Icons::icon(Icons::Icon::Instructions), QStringLiteral("Инструктажи, обучение"));
    pgMain->addTab(tshProtocols, Icons::icon(Icons::Icon::Protocols), QStringLiteral("Протоколы"));
    pgMain->addTab(tshControl, Icons::icon(Icons::Icon::Control), QStringLiteral("Контроль"));
    setCentralWidget(pgMain);

    // The messages and the banner work on widgets of the pages, so they can only be made once the
    // pages exist.
    m_messages = new SystemMessages(*this, *tshOrganization, *tshControl, this);
    m_banner = new Banner(tshOrganization->imgAdv, AppSetings.AppPath, this);

    // Connected after the tabs are added, because QTabWidget emits currentChanged for the first
    // tab it receives. An earlier connection would run pgMainChange during construction, reading
    // tasks and saving settings before LoadSettings has run.
    connect(pgMain, &QTabWidget::currentChanged, this, Handlers::guarded(this, &TfrmMain::pgMainChange));
    connect(tshOrganization->btnChangeOrg, &QToolButton::clicked, this,
            Handlers::guarded(this, &TfrmMain::btnChangeOrgClick));
    connect(tshInstructions, &PageInstructions::sideInstructionsResized, this,
            Handlers::guarded(this, &TfrmMain::sideInstructionsResize));
    connect(tshProtocols, &PageProtocols::sizeColumnsRequested, this,
            Handlers::guarded(this, &TfrmMain::SizeProtocolColumns));
    sizeColumnsWhenFirstShown();
    rememberSplitterPositionsWhenDragged();
}

// Settings, the database file and its connection test; false when there
// is no database file to load the pages from.
bool TfrmMain::FormCreate()
{
    // When the database connects, the busy cursor is left on here and loadPages turns it off at
    // its end; the paths that fail turn it off themselves.
    BusyCursor::set(true);
    setWindowTitle(kMainTitle + QStringLiteral(" - [...]"));
    Messages::setTitle(kMainTitle);
    AppSetings.DataBasePath = ProgramDatabase::filePath(AppSetings.AppPath);
    LoadSettings();

    // An empty refusal means the database may be used. It stays empty for a local file, so both
    // kinds of database share the version check and connection test below; a refused server skips
    // them and leaves m_databaseConnected false.
    QString serverRefusal;
    if (!AppSetings.ServerConnection.isEmpty()) {
        serverRefusal = prepareServerDatabase(AppSetings.ServerConnection);
        AppSetings.DataBasePath = AppSetings.ServerConnection;
    } else if (!openDatabaseFile()) {
        BusyCursor::set(false);
        return false;
    }
    if (serverRefusal.isEmpty()) {
        // Comes before connectDatabase, so that the test and all later reading meet the tables in
        // their updated form.
        DatabaseVersionNotice::bringToCurrentVersion(AppSetings.DataBasePath);
        m_databaseConnected = connectDatabase();
    } else {
        startWithoutServer(serverRefusal);
    }
    if (!m_databaseConnected)
        BusyCursor::set(false);

    // These pages get the path even when the connection test failed, so that what the user does
    // later can try the database again and report its own error. The organization page gets its
    // path in connectDatabase.
    tshStructura->setDatabase(AppSetings.DataBasePath);
    tshInstructions->setDatabase(AppSetings.DataBasePath);
    tshProtocols->setDatabase(AppSetings.DataBasePath);
    tshProtocols->resetFilter();
    dtsUtility.setFileName(AppSetings.DataBasePath);

    tshControl->ControlOrderBy = QStringLiteral(" ORDER BY perFIO ASC");
    // Goes through selectPage rather than the tab widget, so that start-up causes neither the
    // reloads of a picked tab nor a save of the settings.
    selectPage(0);
    applyRefreshMarks();
    return true;
}

// The current organization's pages, and once more the lists the program
// has always loaded a second time at start; the long ones (staff,
// protocols) are read again only when something changed in between.
void TfrmMain::loadPages()
{
    BusyCursor::set(true);
    RefreshOrganization();

    reload([this] { tshStructura->LoadPersonsIfChanged(); });
    reload([this] {
        tshInstructions->LoadInstructions();
        tshInstructions->LoadThemes();
    });
    reload([this] { tshProtocols->LoadProtocolsIfChanged(); });
    reloadTasks();
    BusyCursor::set(false);
    // Set last: until then resizes are ignored and the View menu's compliance, plan and
    // professions commands read nothing.
    m_pagesLoaded = true;
}

// A database that failed the start-up test has been reported once; the
// reloads that follow on their own (start-up, resizing) would only repeat
// it in other words. What the user does later reports its own errors.
void TfrmMain::reload(const std::function<void()> &load)
{
    // The load runs in both cases; the flag decides only what happens to a failure. Callers pass
    // related lists in one function and unrelated ones in separate calls, so that a failure in one
    // group does not keep the next from loading.
    if (m_databaseConnected) {
        Handlers::run(load);
        return;
    }
    try {
        load();
    } catch (const std::exception &) {
        // Reported at start-up already.
    }
}

// The task list reports its own failure with the start-up message, so it
// is not read again from a table that could not be opened.
void TfrmMain::reloadTasks()
{
    if (m_databaseConnected)
        Handlers::run([this] { tshOrganization->LoadTasks(true); });
}

bool TfrmMain::openDatabaseFile()
{
    // The folder must be there before the template can be copied into it.
    DataFolder::makeFolderFor(AppSetings.AppPath, AppSetings.DataBasePath);
    // AppPath ends with a separator, so the parts are simply joined: "/opt/orven/" gives
    // "/opt/orven/database/db.tml".
    switch (prepareDatabaseFile(AppSetings.DataBasePath, AppSetings.AppPath + QStringLiteral("database/db.tml"))) {
    case DatabaseFileState::CreateFailed:
        Messages::plain(QStringLiteral("Unable to Create new Database!"));
        return false;
    case DatabaseFileState::CheckFailed:
        Messages::plain(QStringLiteral("Unable to check if database file exists!"));
        return false;
    case DatabaseFileState::Ready:
        break;
    }
    return true;
}

// The shared server cannot be used: the window opens with its pages shut,
// so that nothing offers to write, and says why.
void TfrmMain::startWithoutServer(const QString &refusal)
{
    // The disabled tab widget also serves as the mark of this state: ShowBusy asks
    // pgMain->isEnabled() to decide which text to put back when work ends.
    pgMain->setEnabled(false);
    mnuViewCompliance->setEnabled(false);
    mnuViewPlan->setEnabled(false);
    stbMainPanel->setText(kNoServerStatus);
    Messages::error(refusal
                    + QStringLiteral("\n\nПрограмма открыта только для просмотра: данные недоступны, "
                                     "изменения не сохраняются. Проверьте ServerConnection в разделе "
                                     "[DataBase] файла orven.ini и перезапустите программу."));
}

bool TfrmMain::connectDatabase()
{
    // The test is made with the organization page's own task data set, which stays open on
    // success. The result is kept in m_databaseConnected, and from then on reload() and
    // reloadTasks() depend on it.
    tshOrganization->setDatabase(AppSetings.DataBasePath);
    TSqlite3Dataset &tasks = tshOrganization->dtsTasks;
    tasks.setSQL(QString());
    try {
        tasks.open();
    } catch (const AppError &) {
        // The path goes on a line of its own; start-up carries on and each
        // later failure is reported where it happens.
        Messages::plain(QStringLiteral("Unable to connect to table Tasks!\n") + AppSetings.DataBasePath);
        tasks.close();
        return false;
    }
    return true;
}

void TfrmMain::RefreshOrganization()
{
    ShowBusy(true);
    // An ID of 0 stands for no current organization. The pages are still loaded then, so that they
    // do not go on showing the lists of the organization chosen before.
    if (AppSetings.Organization.ID != 0) {
        tshOrganization->stxCurOrgTitle->setText(AppSetings.Organization.ShortTitle);
        setWindowTitle(kMainTitle + QStringLiteral(" - [") + AppSetings.Organization.ShortTitle + QStringLiteral("]"));
    } else {
        tshOrganization->stxCurOrgTitle->setText(QStringLiteral("Нет текущей организации"));
        setWindowTitle(kMainTitle + QStringLiteral(" - [...]"));
    }
    reloadTasks();
    reload([this] {
        tshStructura->LoadDivisionTree();
        tshStructura->LoadPersons();
    });
    reload([this] {
        tshInstructions->LoadInstructions();
        tshInstructions->LoadThemes();
        tshInstructions->LoadInstrProfessions();
    });
    // The filter is reset before the list is read, so that a filter set for the previous
    // organization does not narrow the new one's protocols.
    tshProtocols->resetFilter();
    reload([this] { tshProtocols->LoadProtocols(); });
    // In manual mode the messages are not rebuilt here.
    if (AppSetings.RefreshAuto == 1)
        reload([this] { RefreshMessages(); });
    ShowBusy(false);
}

void TfrmMain::ShowBusy(bool Busy)
{
    if (Busy) {
        stbMainPanel->setText(QStringLiteral("Обновление данных..."));
        // setText only schedules a repaint, and the loading that follows keeps the event loop from
        // running; without the direct repaint the text would not appear until the work was over.
        stbMainPanel->repaint();
        BusyCursor::set(true);
        return;
    }
    stbMainPanel->setText(pgMain->isEnabled() ? kReady : kNoServerStatus);
    BusyCursor::set(false);
}

void TfrmMain::showStatus(const QString &text)
{
    stbMainPanel->setText(text);
}

void TfrmMain::showNotice(const QString &text)
{
    // Under a modal window (the protocol editor) the status bar is out of
    // sight: there the notice comes as a box.
    if (QApplication::activeModalWidget()) {
        Messages::information(text);
        return;
    }
    // A notice that follows another gives way to the status under both.
    if (stbMainPanel->text() != m_notice)
        m_statusUnderNotice = stbMainPanel->text();
    // Example: the panel shows "Готово" and notice A arrives, so "Готово" is stored and A shown.
    // If B arrives while A is still there, the text equals m_notice, the stored status remains
    // "Готово", and that is what endNotice puts back, not A.
    m_notice = text;
    stbMainPanel->setText(text);
    // Starting a running timer restarts it, so a second notice gets its full 5 seconds.
    tmrStatusNotice->start();
}

void TfrmMain::endNotice()
{
    // If showStatus or ShowBusy has written something else in the meantime, that text is newer
    // than the stored status and is left alone.
    if (stbMainPanel->text() == m_notice)
        stbMainPanel->setText(m_statusUnderNotice);
}

void TfrmMain::RefreshMessages()
{
    m_messages->RefreshMessages();
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The pages learn the new size only after this event; the sizing waits
    // for them, and a burst of resizes is handled once. Before the pages
    // are loaded there is nothing to fit or reload.
    if (!m_pagesLoaded || m_resizePending)
        return;
    m_resizePending = true;
    QTimer::singleShot(0, this, Handlers::guarded([this] {
        // Cleared before the work, so that a resize arriving during FormResize is queued again,
        // and an exception in it cannot leave later resizes blocked.
        m_resizePending = false;
        FormResize();
    }));
}

// The columns follow the window at once; the messages, the protocol list
// and the division tree are read again once the resizing has stopped, and
// only when something they read has changed.
void TfrmMain::FormResize()
{
    SizePersonColumns();
    SizeInstructionColumns();
    SizeThemeColumns();
    SizeTaskColumns();
    SizeProtocolColumns();
    // Each call restarts the 250 ms wait: with resizes handled at 0, 100 and 200 ms, the reload
    // comes once, at about 450 ms.
    m_resizeSettled->start();
}

void TfrmMain::reloadAfterResize()
{
    // Only the messages depend on the automatic mode; the protocols and the division tree are
    // checked in both modes.
    if (AppSetings.RefreshAuto == 1)
        reload([this] { m_messages->RefreshMessagesIfChanged(); });
    reload([this] { tshProtocols->LoadProtocolsIfChanged(); });
    reload([this] { tshStructura->LoadDivisionTreeIfChanged(); });
}

// A settings file that cannot be written must not keep the program open.
void TfrmMain::closeEvent(QCloseEvent *event)
{
    // The guarded run keeps a failure inside FormClose, so that the accept below is still reached.
    Handlers::run([this] { FormClose(); });
    event->accept();
}

// The day's copy of the database is made last: the settings are saved
// even when it cannot be.
void TfrmMain::FormClose()
{
    SaveSettings();
    // A server database is kept by the server's own backups.
    if (m_databaseConnected && AppSetings.ServerConnection.isEmpty())
        DatabaseBackups::makeDailyBackup(AppSetings.DataBasePath, AppSetings.BackupsKept, Clock::now());
}

void TfrmMain::selectPage(int index)
{
    // setCurrentIndex emits currentChanged before it returns, so raising the flag around this one
    // call is enough for pgMainChange to tell the program's choice from a tab the user picked. The
    // View menu also comes this way.
    m_selectingPageByCode = true;
    pgMain->setCurrentIndex(index);
    m_selectingPageByCode = false;
}

void TfrmMain::pgMainChange(int index)
{
    // Leaves before the save at the end as well, so a page selected by code neither reloads data
    // nor writes the settings.
    if (m_selectingPageByCode)
        return;
    switch (index) {
    case 0:
        tshOrganization->LoadTasks(true);
        SizeTaskColumns();
        // The messages follow what was written while they were out of sight.
        if (AppSetings.RefreshAuto == 1)
            m_messages->RefreshMessagesIfChanged();
        break;
    case 1:
        // A page that loads when seen has just done so, or said why not.
        if (!tshStructura->loadsWhenSeen())
            tshStructura->LoadPersonsIfChanged();
        SizePersonColumns();
        break;
    case 2:
        tshInstructions->LoadInstructions();
        tshInstructions->LoadThemes();
        tshInstructions->LoadInstrProfessions();
        SizeInstructionColumns();
        break;
    case 3:
        SizeProtocolColumns();
        break;
    case 4:
        if (AppSetings.RefreshAuto == 1) {
            // Lives only for the table build, so the busy state is over before the focus is set,
            // and it also ends when the build throws.
            const BusyScope busy(*this);
            tshControl->BuildControlTableIfChanged();
        }
        tshControl->sgrdControl->setFocus();
        break;
    }
    SaveSettings();
}

void TfrmMain::itmViewClick()
{
    const QList<QAction *> items{mnuViewOrganization, mnuViewStructura, mnuViewInstructions, mnuViewProtocols,
                                 mnuViewControls};
    for (QAction *item : items)
        item->setChecked(item->data().toInt() == pgMain->currentIndex());
    mnuViewConsiderProfessions->setChecked(AppSetings.ConsiderInstructionProfessions);
}

// The control table and the messages follow the switch at once.
void TfrmMain::mnuViewConsiderProfessionsClick()
{
    // Qt has already toggled the item when triggered arrives, so isChecked() is the new value.
    AppSetings.ConsiderInstructionProfessions = mnuViewConsiderProfessions->isChecked();
    SaveSettings();
    // Runs whatever RefreshAuto says: the switch changes what counts, so the messages are rebuilt
    // even in manual mode.
    if (m_pagesLoaded && m_databaseConnected)
        RefreshMessages();
}

void TfrmMain::mnuViewComplianceClick()
{
    // The item is disabled only when a server was refused. With a local file that failed its test,
    // or before the pages have loaded, it can still be clicked, and this check makes the click do
    // nothing.
    if (m_pagesLoaded && m_databaseConnected)
        tshControl->ShowCompliance();
}

void TfrmMain::mnuViewPlanClick()
{
    if (m_pagesLoaded && m_databaseConnected)
        DialogOpeners::show(SharedDialog::TrainingPlan, this);
}

void TfrmMain::mnuViewOrganizationClick(QAction *Sender)
{
    selectPage(Sender->data().toInt());
}

void TfrmMain::applyRefreshMarks()
{
    // Only 1 means automatic; any other stored value is shown as manual. setChecked does not emit
    // triggered, so the marks can be set here without calling the click handlers again.
    mnuServiceRefreshAuto->setChecked(AppSetings.RefreshAuto == 1);
    mnuServiceRefreshUser->setChecked(AppSetings.RefreshAuto != 1);
}

void TfrmMain::mnuServiceRefreshAutoClick()
{
    // Nothing is saved here, unlike the professions switch; SaveSettings next runs when a tab is
    // picked or the window closes.
    AppSetings.RefreshAuto = 1;
    applyRefreshMarks();
}

void TfrmMain::mnuServiceRefreshUserClick()
{
    AppSetings.RefreshAuto = 0;
    applyRefreshMarks();
}

void TfrmMain::mnuExitClick()
{
    // Goes through closeEvent, so leaving by the menu saves the settings and makes the backup just
    // as the window's close button does.
    close();
}

void TfrmMain::btnChangeOrgClick()
{
    {
        // The inner block ends the status text and the dialog before RefreshOrganization writes
        // its own status. The refresh follows however the dialog was closed, since its
        // organizations may have been edited without another being chosen.
        const ActionStatus status(*this, QStringLiteral("Справочник организации..."));
        TfrmOrganizations dialog(this);
        DialogRunner::exec(dialog);
    }
    RefreshOrganization();
}

void TfrmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The same event type reports both gaining and losing activation, so isActiveWindow() decides
    // which way the banner is told.
    if (event->type() != QEvent::ActivationChange)
        return;
    Handlers::run([this] {
        if (isActiveWindow())
            FormActivate();
        else
            FormDeactivate();
    });
}

void TfrmMain::FormActivate()
{
    m_banner->FormActivate();
}

void TfrmMain::FormDeactivate()
{
    m_banner->FormDeactivate();
}

void TfrmMain::mnuServiceDBClick()
{
    if (!Messages::question(QStringLiteral("Для проведения сервисного обслуживания базы данных\n"
                                           "необходимо закрыть программу Orven.\n"
                                           "Закрыть Orven и запустить сервисную программу?")))
        return;
    // Closing writes the settings and the day's copy, which the service
    // program then finds; the main program closes even when the service
    // program cannot start.
    close();
    ShellServices::instance().startProgram(executablePath(AppSetings.AppPath, QStringLiteral("BaseKeep")),
                                           AppSetings.AppPath, false);
}

// The guide's contents page, in the desktop's browser; a missing guide says nothing.
void TfrmMain::mnuHelpOrvenClick()
{
    ShellServices::instance().openDocument(AppSetings.AppPath + QStringLiteral("helporven.html"));
}

void TfrmMain::mnuCheckUpdateClick()
{
    // The question shows only the host, while the full address goes to checkForUpdate, and only
    // after the user has agreed.
    const QString site = WebAddresses::productSite();
    if (!Messages::question(QStringLiteral("Проверить обновление на сайте %1?\n"
                                           "(Для проверки необходимо наличие подключения к сети Интернет).")
                                .arg(WebAddresses::hostOf(site))))
        return;
    checkForUpdate(site);
}

void TfrmMain::mnuAboutClick()
{
    TfrmAbout about(this);
    DialogRunner::exec(about);
}

} // namespace Orven02
