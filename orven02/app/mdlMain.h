#pragma once

// The main window: the frame of five pages, the menus, the status bar, the
// start-up of the program's data and the remembered layout.

#include "data/dataset.h"
#include "kit/mainframe.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;

namespace Orven02 {

class PageControl;
class PageInstructions;
class PageOrganization;
class PageProtocols;
class PageStructura;

class SystemMessages;
class Banner;

inline const QString kMainTitle = QStringLiteral("Orven - Охрана труда, версия 2.0.5");

class TfrmMain : public QMainWindow, public MainFrame {
    Q_OBJECT

public:
    // When the pages read the database. AtOnce: every page while the window
    // is built. WhenSeen (the program): once the window has been painted, so
    // that the start of a large organization shows the window under the busy
    // indication rather than a blank frame; and the long lists of the pages
    // out of sight (staff, protocols) when their page is next shown.
    enum class Loading { AtOnce, WhenSeen };

    // appPath: the program folder, with a trailing separator.
    explicit TfrmMain(const QString &appPath, Loading loading = Loading::AtOnce, QWidget *parent = nullptr);
    ~TfrmMain() override;

    void RefreshOrganization();
    void ShowBusy(bool Busy) override;
    void showStatus(const QString &text) override;
    void showNotice(const QString &text) override;
    void RefreshMessages() override;

    void LoadSettings();
    void SaveSettings();
    void SizePersonColumns();
    void SizeInstructionColumns();
    void SizeThemeColumns();
    void SizeTaskColumns();
    void SizeProtocolColumns();

    // Selects a page without the reloads of a picked tab.
    void selectPage(int index);
    // True once the pages have read the database (or found none to read).
    bool pagesLoaded() const { return m_pagesLoaded; }

    QTabWidget *pgMain;
    PageOrganization *tshOrganization;
    PageStructura *tshStructura;
    PageInstructions *tshInstructions;
    PageProtocols *tshProtocols;
    PageControl *tshControl;
    QLabel *stbMainPanel;
    QTimer *tmrStatusNotice;

    QMenu *itmFile;
    QAction *mnuExit;
    QMenu *itmView;
    QAction *mnuViewOrganization;
    QAction *mnuViewStructura;
    QAction *mnuViewInstructions;
    QAction *mnuViewProtocols;
    QAction *mnuViewControls;
    QAction *mnuViewConsiderProfessions;
    QAction *mnuViewCompliance;
    QAction *mnuViewPlan;
    QMenu *itmService;
    QAction *mnuServiceDB;
    QMenu *mnuServiceRefresh;
    QAction *mnuServiceRefreshAuto;
    QAction *mnuServiceRefreshUser;
    QAction *mnuCheckUpdate;
    QMenu *itmHelp;
    QAction *mnuHelpOrven;
    QAction *mnuAbout;

    TSqlite3Dataset dtsUtility;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildMenu();
    void buildPages();
    void sizeColumnsWhenFirstShown();
    void rememberSplitterPositionsWhenDragged();
    void rememberSplitterPositions();
    bool FormCreate();
    void loadPages();
    void FormResize();
    void reloadAfterResize();
    void FormClose();
    bool openDatabaseFile();
    void startWithoutServer(const QString &refusal);
    bool connectDatabase();
    void reload(const std::function<void()> &load);
    void reloadTasks();
    void applyRefreshMarks();
    void endNotice();

    void pgMainChange(int index);
    void itmViewClick();
    void mnuViewOrganizationClick(QAction *Sender);
    void mnuViewConsiderProfessionsClick();
    void mnuViewComplianceClick();
    void mnuViewPlanClick();
    void mnuServiceRefreshAutoClick();
    void mnuServiceRefreshUserClick();
    void mnuExitClick();
    void sideInstructionsResize();

    void btnChangeOrgClick();
    void FormActivate();
    void FormDeactivate();
    void mnuServiceDBClick();
    void mnuCheckUpdateClick();
    void mnuHelpOrvenClick();
    void mnuAboutClick();

    SystemMessages *m_messages;
    Banner *m_banner;
    bool m_selectingPageByCode = false;
    bool m_pagesLoaded = false;
    bool m_databaseConnected = false;
    bool m_resizePending = false;
    // A resize's reloads wait until the resizing stops.
    QTimer *m_resizeSettled;
    QString m_notice;
    QString m_statusUnderNotice;
};

} // namespace Orven02
