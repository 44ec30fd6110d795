#pragma once

// The main window on a control database, shown, active and on one of its
// pages, for the suites that follow what its pages read and show.

#include "tst_control_database.h"

#include "app/mdlMain.h"
#include "scriptedmessages.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

inline void clickTab(Orven02::TfrmMain &main, int index)
{
    QTabBar *bar = main.findChild<QTabWidget *>(QStringLiteral("pgMain"))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

struct MainOnPage {
    MainOnPage(const ControlDatabase &db, int page) : organization(AppSetings.Organization), main(db.folder().path())
    {
        AppSetings.Organization = organization; // as if chosen in the organizations directory
        main.RefreshOrganization();
        main.resize(1366, 768);
        main.show();
        main.activateWindow();
        if (!QTest::qWaitForWindowActive(&main))
            qFatal("the main window never became active");
        clickTab(main, page);
    }

    Orven02::TOrganization organization;
    ScriptedMessages messages;
    Orven02::TfrmMain main;
};
