#include "pageprotocols.h"

#include "shell/pagebuilder.h"
#include "ui/datagrid.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <QToolBar>

PageProtocols::PageProtocols(MainFrame &frame, QWidget *parent)
    : QWidget(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("tshProtocols"));
    QFrame *header = PageBuilder::headerPanel(QStringLiteral("pnlProtocols"),
                                              QStringLiteral("Протоколы проверки знаний"));
    lblStateFilter = new QLabel(QStringLiteral("Внимание! Включен фильтр!"));
    lblStateFilter->setObjectName(QStringLiteral("lblStateFilter"));
    lblStateFilter->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblStateFilter->setVisible(false);
    header->layout()->addWidget(lblStateFilter);

    tlbProtocols = PageBuilder::toolBar(QStringLiteral("tlbProtocols"));
    tbntNewProtocol = PageBuilder::toolButton(tlbProtocols, QStringLiteral("tbntNewProtocol"),
                                              QStringLiteral("Добавить протокол"), Icons::Icon::Add, this,
                                              &PageProtocols::tbntNewProtocolClick);
    tbtnEditProtocol = PageBuilder::toolButton(tlbProtocols, QStringLiteral("tbtnEditProtocol"),
                                               QStringLiteral("Редактировать протокол"), Icons::Icon::Edit, this,
                                               &PageProtocols::tbtnEditProtocolClick);
    tbtnDeleteProtocol = PageBuilder::toolButton(tlbProtocols, QStringLiteral("tbtnDeleteProtocol"),
                                                 QStringLiteral("Удалить протокол"), Icons::Icon::Delete, this,
                                                 &PageProtocols::tbtnDeleteProtocolClick);
    PageBuilder::separator(tlbProtocols, QStringLiteral("sepProtocols"));
    tbtnSetFilter = PageBuilder::toolButton(tlbProtocols, QStringLiteral("tbtnSetFilter"),
                                            QStringLiteral("Установить фильтр"), Icons::Icon::SetFilter, this,
                                            &PageProtocols::tbtnSetFilterClick);
    tbtnDeleteFilter = PageBuilder::toolButton(tlbProtocols, QStringLiteral("tbtnDeleteFilter"),
                                               QStringLiteral("Отключить фильтр"), Icons::Icon::RemoveFilter, this,
                                               &PageProtocols::tbtnDeleteFilterClick);
    tbntCopyProtocol = PageBuilder::toolButton(tlbProtocols, QStringLiteral("tbntCopyProtocol"),
                                               QStringLiteral("Создать протокол на основе"),
                                               Icons::Icon::CopyProtocol, this, &PageProtocols::tbntCopyProtocolClick);

    dbgProtocols = new DataGrid;
    dbgProtocols->setObjectName(QStringLiteral("dbgProtocols"));
    dbgProtocols->setColumns({{QStringLiteral("prtID"), QString(), false},
                              {QStringLiteral("prtNum"), QStringLiteral("Номер"), true},
                              {QStringLiteral("prtDate"), QStringLiteral("Дата создания"), true},
                              {QStringLiteral("TitleInstr"), QStringLiteral("Наименование инструктажа"), true},
                              {QStringLiteral("TitleDiv"), QStringLiteral("Подразделение"), true},
                              {QStringLiteral("prtReason"), QString(), false},
                              {QStringLiteral("fReason"), QStringLiteral("Причина проведения"), true},
                              {QStringLiteral("prtStatus"), QStringLiteral("Статус документа"), true}});

    pmnProtocols = PageBuilder::popupMenu<PageProtocols>(
        QStringLiteral("pmnProtocols"), this,
        {{"mnuNewProtocol", "Добавить протокол", Icons::Icon::Add, &PageProtocols::tbntNewProtocolClick},
         {"mnuCopyProtocol", "Создать на основе", Icons::Icon::CopyProtocol, &PageProtocols::tbntCopyProtocolClick},
         {"mnuEditProtocol", "Редактировать протокол", Icons::Icon::Edit, &PageProtocols::tbtnEditProtocolClick},
         {"mnuDeleteProtocol", "Удалить протокол", Icons::Icon::Delete, &PageProtocols::tbtnDeleteProtocolClick},
         {nullptr},
         {"mnuSetFilter", "Установить фильтр", Icons::Icon::SetFilter, &PageProtocols::tbtnSetFilterClick},
         {"mnuDeleteFilter", "Отключить фильтр", Icons::Icon::RemoveFilter, &PageProtocols::tbtnDeleteFilterClick}});
    PageBuilder::attachPopup(dbgProtocols, pmnProtocols);
    connect(dbgProtocols, &DataGrid::rowDoubleClicked, this, &PageProtocols::tbtnEditProtocolClick);

    QWidget *area = PageBuilder::listArea(QStringLiteral("sideProtocols"), header, tlbProtocols, dbgProtocols);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
}

void PageProtocols::setDatabase(const QString &path)
{
    dtsProtocols.setFileName(path);
}

void PageProtocols::LoadProtocols()
{
    emit sizeColumnsRequested();
}

// The commands below are given their work by the protocol list and the
// protocol editor as those are built.

void PageProtocols::tbntNewProtocolClick()
{
}

void PageProtocols::tbtnEditProtocolClick()
{
}

void PageProtocols::tbtnDeleteProtocolClick()
{
}

void PageProtocols::tbntCopyProtocolClick()
{
}

void PageProtocols::tbtnSetFilterClick()
{
}

void PageProtocols::tbtnDeleteFilterClick()
{
}
