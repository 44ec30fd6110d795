#include "systemmessages.h"

#include "control/pagecontrol.h"
#include "organizations/pageorganization.h"
#include "shell/appsettings.h"
#include "shell/columnsizing.h"
#include "shell/mainframe.h"
#include "shell/pagebuilder.h"
#include "ui/stringgrid.h"

#include <QToolButton>

SystemMessages::SystemMessages(MainFrame &frame, PageOrganization &organizationPage, PageControl &controlPage,
                               QObject *parent)
    : QObject(parent), m_frame(frame), m_organizationPage(organizationPage), m_controlPage(controlPage)
{
    connect(organizationPage.tbtnRefreshMessage, &QToolButton::clicked, this,
            &SystemMessages::tbtnRefreshMessageClick);
    connect(organizationPage.tbtnOpenPersonCard, &QToolButton::clicked, this, &SystemMessages::sgrdMessageDblClick);
    connect(organizationPage.sgrdMessage, &StringGrid::cellDoubleClicked, this, &SystemMessages::sgrdMessageDblClick);
}

void SystemMessages::RefreshMessages()
{
    m_frame.ShowBusy(true);
    m_controlPage.BuildControlTable();
    applyLayout();
    m_frame.ShowBusy(false);
}

void SystemMessages::applyLayout()
{
    PageBuilder::setFirstPaneSize(m_organizationPage.spltOrg,
                                  applyMinimum(AppSetings.SpliteOrgPosition, SplitterMinimum::Messages));
    StringGrid *grid = m_organizationPage.sgrdMessage;
    for (const ColumnWidth &width : messageColumnWidths(grid->width()))
        grid->setColWidth(width.column, width.width);
}

// The commands below are given their work with the messages themselves.

void SystemMessages::tbtnRefreshMessageClick()
{
}

void SystemMessages::sgrdMessageDblClick()
{
}
