#pragma once

// The service program's only window: compacting, backup and restore of the
// database file on the first page, the staff import on the second, the
// import of past training passes on the third, the move to and from a
// PostgreSQL server on the fourth, the process label and bar and the two
// ways out along the bottom.

#include "databaserestore.h"
#include "processdisplay.h"

#include <QMainWindow>
#include <QTimer>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace BaseKeep {

class HistoryPage;
class ImportPage;
class ServerPage;

class TfrmMain final : public QMainWindow, public ProcessDisplay {
    Q_OBJECT

public:
    // appPath: the program folder with a trailing separator.
    explicit TfrmMain(const QString &appPath, QWidget *parent = nullptr);

    void ShowProcess(const QString &text, bool on) override;
    QProgressBar *progressBar() const override { return ProgressBar; }
    // Shows the process for the time, the window answering meanwhile.
    void WaitTimer(int milliseconds);

    void btnShrinkDBClick();
    void btnCreateArchiveClick();
    void btnRestoreClick();
    void btnRestoreListedClick();
    void btnCloseClick();
    void btnCloseAndRunClick();

    const QString AppPath;
    // In the program folder's data folder (datafolder.h), like its backups.
    const QString DBFileName;
    // The shared server orven.ini names, where the imports then write; empty: the file.
    const QString ServerConnection;
    bool DBFound = false;

    QTabWidget *pgcMain;
    QWidget *tshServiceDB;
    ImportPage *tshImport;
    HistoryPage *tshHistory;
    ServerPage *tshServer;
    // Shown when orven.ini names a server: the file actions below are then
    // off, and the server's own tools named instead.
    QLabel *lblServerDatabase;
    QGroupBox *fraShrinkDB;
    QLabel *imgShrDB1, *imgShrDB2, *imgShrDB3;
    QPlainTextEdit *memShrink;
    QPushButton *btnShrinkDB;
    QGroupBox *fraCreateArchive;
    QLabel *imgCreateArchive1, *imgCreateArchive2, *imgCreateArchive3;
    QPlainTextEdit *memCreateArchive;
    QPushButton *btnCreateArchive;
    QGroupBox *fraRestore;
    QLabel *imgRestore1, *imgRestore2, *imgRestore3;
    QPlainTextEdit *memRestore;
    QPushButton *btnRestore;
    // The copies in the database's backups folder, newest first: the
    // program's daily copies and the databases a restore replaced.
    QTreeWidget *lstBackups;
    QPushButton *btnRestoreListed;
    QWidget *pnlBottom;
    QLabel *lblProcTitle;
    QProgressBar *ProgressBar;
    QPushButton *btnCloseAndRun;
    QPushButton *btnClose;
    QTimer Timer;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // umain_layout.cpp
    void createControls();
    QWidget *createServicePage();
    QWidget *createBackupList();
    QWidget *createBottomPanel();

    void FormCreate();
    void FillBackupList();
    // With the database on a server, the file's compact, backup and restore are off.
    void showServerDatabase();
    void restoreFrom(const QString &fileName);
    void reportRestore(const DatabaseRestore::Result &result, const QString &fileName);
    void FormShow();
    void TimerTimer();
};

} // namespace BaseKeep
