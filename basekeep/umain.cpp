/*
 * Drives the service window: at start it settles whether the database is the local file or a
 * server, brings it to the current version and fills the pages, and afterwards its buttons act on
 * the local file. The constructor creates the controls, connects them and ends in FormCreate,
 * whose verdict stays in DBFound; once the window is shown, a false DBFound closes it. Compacting,
 * backup and restore share one course: a check or a question, ShowProcess on, the blocking work,
 * WaitTimer, ShowProcess off, then the report. Both ways of choosing a copy meet in restoreFrom,
 * and reportRestore words what came of it.
 */
#include "umain.h"

#include "data/apperror.h"
#include "data/conventions.h"
#include "data/databasebackups.h"
#include "data/databaseintegrity.h"
#include "data/programdatabase.h"
#include "data/serveraddress.h"
#include "databaserestore.h"
#include "historypage.h"
#include "importpage.h"
#include "maintenance.h"
#include "system/clock.h"
#include "system/shellservices.h"
#include "system/suggestedfilename.h"
#include "ui/databaseversionnotice.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace BaseKeep {

namespace {

const QString kArchiveFilter = QStringLiteral("Архивные копии базы данных (*.arh)");

QString restoredText(const QString &backupFile, const QString &safetyCopy)
{
    const QString restored
        = QStringLiteral("Копия успешно восстановлена!\nФайл копии:\n%1").arg(QDir::toNativeSeparators(backupFile));
    // With no safety copy the text ends here, so no second file is named.
    if (safetyCopy.isEmpty())
        return restored;
    return restored
        + QStringLiteral("\nПрежняя база данных сохранена в файле:\n%1").arg(QDir::toNativeSeparators(safetyCopy));
}

QString copyTime(const QFileInfo &copy)
{
    return copy.lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// The copy named with its time, as the list of copies shows it.
QString restoreQuestion(const QString &backupFile)
{
    const QFileInfo copy(backupFile);
    // Both values go in by one arg call: a file name that itself contains "%2" is not taken for
    // the place of the time.
    return QStringLiteral("Восстановить базу данных из копии «%1» от %2?\nТекущая база будет заменена.")
        .arg(copy.fileName(), copyTime(copy));
}

} // namespace

// The three texts are set before the body runs, because createControls hands them on to the pages.
TfrmMain::TfrmMain(const QString &appPath, QWidget *parent)
    : QMainWindow(parent), AppPath(appPath), DBFileName(ProgramDatabase::filePath(appPath)),
      ServerConnection(ProgramDatabase::serverConnection(appPath))
{
    // Must come first: until it has run, the control pointers used by the connections below point
    // nowhere.
    createControls();
    connect(btnShrinkDB, &QPushButton::clicked, this, Handlers::guarded(this, &TfrmMain::btnShrinkDBClick));
    connect(btnCreateArchive, &QPushButton::clicked, this, Handlers::guarded(this, &TfrmMain::btnCreateArchiveClick));
    connect(btnRestore, &QPushButton::clicked, this, Handlers::guarded(this, &TfrmMain::btnRestoreClick));
    connect(btnRestoreListed, &QPushButton::clicked, this, Handlers::guarded(this, &TfrmMain::btnRestoreListedClick));
    connect(lstBackups, &QTreeWidget::itemDoubleClicked, this,
            Handlers::guarded(this, &TfrmMain::btnRestoreListedClick));
    connect(btnClose, &QPushButton::clicked, this, Handlers::guarded(this, &TfrmMain::btnCloseClick));
    connect(btnCloseAndRun, &QPushButton::clicked, this, Handlers::guarded(this, &TfrmMain::btnCloseAndRunClick));
    Timer.setInterval(0);
    connect(&Timer, &QTimer::timeout, this, Handlers::guarded(this, &TfrmMain::TimerTimer));
    FormCreate();
}

void TfrmMain::FormCreate()
{
    pgcMain->setCurrentWidget(tshServiceDB);
    if (!ServerConnection.isEmpty()) {
        showServerDatabase();
        // An empty text means that no problem was found with the address, and only then does the
        // server count as a found database.
        const QString problem = ServerAddress::problem(ServerConnection);
        DBFound = problem.isEmpty();
        if (!DBFound)
            Messages::error(problem);
    } else {
        DBFound = QFileInfo::exists(DBFileName);
        if (!DBFound)
            Messages::error(QStringLiteral("База данных Orven 2.0 не обнаружена!"));
    }
    // Minimum and maximum both 0 make Qt show a moving busy bar instead of a share done.
    ProgressBar->setRange(0, 0);
    // Without a database nothing below may run; the window is still shown once and FormShow then
    // closes it.
    if (!DBFound)
        return;
    // Comes before the pages are filled, so that they read a database already brought to the
    // current version.
    DatabaseVersionNotice::bringToCurrentVersion(ServerConnection.isEmpty() ? DBFileName : ServerConnection);
    if (ServerConnection.isEmpty())
        FillBackupList();
    // A damaged database still gets the window: restoring a backup is the way out.
    try {
        tshImport->FillOrganizations();
        tshHistory->FillOrganizations();
    } catch (const AppError &error) {
        // If the import page fails to fill, the history page is not tried. Only AppError is caught
        // here; any other exception leaves the constructor.
        Messages::error(error.text());
    }
}

void TfrmMain::showServerDatabase()
{
    lblServerDatabase->show();
    // Disabling a group box disables the controls inside it, so the buttons and the list of
    // copies, which all work on DBFileName, no longer answer the user.
    for (QGroupBox *group : {fraShrinkDB, fraCreateArchive, fraRestore})
        group->setEnabled(false);
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    Handlers::run([this] { FormShow(); });
}

void TfrmMain::FormShow()
{
    // Closed once the showing is over: the program ends with its only window.
    if (!DBFound)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// Only changes the controls. A caller about to block the event loop has to call processEvents
// afterwards, or the label and the bar are not painted in time.
void TfrmMain::ShowProcess(const QString &text, bool on)
{
    lblProcTitle->setText(text);
    lblProcTitle->setVisible(on);
    ProgressBar->setVisible(on);
}

void TfrmMain::WaitTimer(int milliseconds)
{
    Timer.setInterval(milliseconds);
    Timer.start();
    // A nested event loop: the caller waits here while the window goes on answering.
    // WaitForMoreEvents sleeps between events instead of spinning, and the timer's own event ends
    // the loop through TimerTimer.
    while (Timer.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TfrmMain::TimerTimer()
{
    // A QTimer repeats by default; stopping it at its first tick is what makes isActive false and
    // lets WaitTimer return.
    Timer.stop();
    Timer.setInterval(0);
}

void TfrmMain::btnShrinkDBClick()
{
    // A non-empty text is the reason not to compact, shown before any process display starts.
    const QString refusal = Maintenance::compactRefusal(DBFileName);
    if (!refusal.isEmpty()) {
        Messages::warning(refusal);
        return;
    }
    ShowProcess(QStringLiteral("Сжатие базы данных..."), true);
    QCoreApplication::processEvents();
    Maintenance::compactDatabase(DBFileName);
    QCoreApplication::processEvents();
    // Keeps the process display up for a second more, even when the work took only a moment.
    WaitTimer(1000);
    ShowProcess(QString(), false);
    Messages::plain(QStringLiteral("База данных успешно сжата!"));
}

void TfrmMain::btnCreateArchiveClick()
{
    QString fileName = Messages::saveFileName(
        QStringLiteral("Сохранить копию базы данных"), kArchiveFilter,
        suggestedFileName({QStringLiteral("Orven"), QStringLiteral("копия базы данных"),
                           Conventions::textFromDate(Clock::today())},
                          QStringLiteral("arh")));
    if (fileName.isEmpty())
        return;
    // A name typed as "copy" becomes "copy.arh", while "copy.db" keeps its own ending.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".arh");
    ShowProcess(QStringLiteral("Сохранение копии базы данных..."), true);
    QCoreApplication::processEvents();
    // The error text is kept until the process display is gone and the list refreshed; only then
    // is it shown. Empty means the copy was made.
    QString failure;
    try {
        DatabaseBackups::copyDatabase(DBFileName, fileName);
    } catch (const AppError &error) {
        failure = error.text();
    }
    QCoreApplication::processEvents();
    WaitTimer(1000);
    ShowProcess(QString(), false);
    FillBackupList();
    const bool saved = failure.isEmpty();
    // Looked at only after a successful copy, and in the source database: a copy of a damaged one
    // is kept, but reported with a warning.
    if (saved && DatabaseIntegrity::stateOf(DBFileName) == DatabaseIntegrity::State::Damaged)
        Messages::warning(QStringLiteral("Копия сохранена, но база данных повреждена: копия может быть неполной.\n"
                                         "Файл копии:\n%1")
                              .arg(QDir::toNativeSeparators(fileName)));
    else if (saved)
        Messages::plain(
            QStringLiteral("Копия успешно сохранена!\nФайл копии:\n%1").arg(QDir::toNativeSeparators(fileName)));
    else
        Messages::error(QStringLiteral("При сохранении произошла ошибка!\n%1").arg(failure));
}

void TfrmMain::btnRestoreClick()
{
    const QString fileName = Messages::openFileName(QStringLiteral("Открыть копию базы данных"), kArchiveFilter);
    if (!fileName.isEmpty())
        restoreFrom(fileName);
}

void TfrmMain::btnRestoreListedClick()
{
    // Null when the list is empty or was refilled since the last choice.
    const QTreeWidgetItem *chosen = lstBackups->currentItem();
    if (!chosen) {
        Messages::warning(QStringLiteral("Выберите копию в списке."));
        return;
    }
    restoreFrom(chosen->data(0, Qt::UserRole).toString());
}

// A file that cannot be restored is refused before the question; the
// copy is checked again as it is restored.
void TfrmMain::restoreFrom(const QString &fileName)
{
    // The refusal goes through the same report as a finished restore, so both are worded in one
    // place.
    if (const std::optional<DatabaseRestore::Result> unusable = DatabaseRestore::unusableBackup(fileName)) {
        reportRestore(*unusable, fileName);
        return;
    }
    if (!Messages::question(restoreQuestion(fileName)))
        return;
    ShowProcess(QStringLiteral("Восстановление копии базы данных..."), true);
    QCoreApplication::processEvents();
    const DatabaseRestore::Result result = DatabaseRestore::restore(fileName, DBFileName);
    QCoreApplication::processEvents();
    WaitTimer(2000);
    ShowProcess(QString(), false);
    // Refilled whatever the outcome, since a restore can add the replaced database to the backups
    // folder.
    FillBackupList();
    reportRestore(result, fileName);
}

void TfrmMain::reportRestore(const DatabaseRestore::Result &result, const QString &fileName)
{
    switch (result.outcome) {
    case DatabaseRestore::Result::Outcome::Restored:
        Messages::plain(restoredText(fileName, result.safetyCopy));
        // A read-only result is a warning; otherwise the upgrade is mentioned only if it has
        // something to say.
        if (result.upgrade.readOnly())
            Messages::warning(result.upgrade.message());
        else if (!result.upgrade.message().isEmpty())
            Messages::information(result.upgrade.message());
        break;
    case DatabaseRestore::Result::Outcome::Refused:
        Messages::warning(result.refusal);
        break;
    case DatabaseRestore::Result::Outcome::Failed:
        Messages::error(QStringLiteral("При восстановлении произошла ошибка!\n%1").arg(result.failure));
        break;
    }
}

void TfrmMain::FillBackupList()
{
    // Clearing also drops the current item, so a copy has to be chosen anew after each refill.
    lstBackups->clear();
    const QLocale russian(QLocale::Russian);
    for (const QFileInfo &copy : DatabaseBackups::listBackups(DBFileName)) {
        // Given the list as parent, the item is appended to it and owned by it, which keeps the
        // order listBackups returned. Sizes count in steps of 1024 with one decimal: 1536 bytes
        // read as 1,5.
        auto *item = new QTreeWidgetItem(lstBackups,
                                         {copyTime(copy),
                                          russian.formattedDataSize(copy.size(), 1, QLocale::DataSizeTraditionalFormat),
                                          copy.fileName()});
        // The path travels unseen with the first column; btnRestoreListedClick reads it back from
        // there.
        item->setData(0, Qt::UserRole, copy.filePath());
    }
    for (int col = 0; col < 2; ++col)
        lstBackups->resizeColumnToContents(col);
}

void TfrmMain::btnCloseClick()
{
    close();
}

void TfrmMain::btnCloseAndRunClick()
{
    // Started before closing: if the start throws, close is not reached and the window stays.
    ShellServices::instance().startProgram(executablePath(AppPath, QStringLiteral("Orven02")), AppPath, false);
    close();
}

} // namespace BaseKeep
