#include "pagecontrol.h"

#include "shell/pagebuilder.h"
#include "ui/stringgrid.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <QToolBar>

PageControl::PageControl(MainFrame &frame, QWidget *parent)
    : QWidget(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("tshControl"));
    QFrame *header = PageBuilder::headerPanel(QStringLiteral("pnlControlTop"),
                                              QStringLiteral("Контроль сроков инструктажей и проверки знаний"));
    PageBuilder::headerCaption(header)->setObjectName(QStringLiteral("lblControlTop"));
    lblTitleInstruction = new QLabel;
    lblTitleInstruction->setObjectName(QStringLiteral("lblTitleInstruction"));
    header->layout()->addWidget(lblTitleInstruction);

    tlbControl = PageBuilder::toolBar(QStringLiteral("tlbControl"));
    tbtnRefreshControls = PageBuilder::toolButton(tlbControl, QStringLiteral("tbtnRefreshControls"),
                                                  QStringLiteral("Обновить таблицу контроля"), Icons::Icon::Refresh,
                                                  this, &PageControl::tbtnRefreshControlsClick);
    tbtnOpenPerson = PageBuilder::toolButton(tlbControl, QStringLiteral("tbtnOpenPerson"),
                                             QStringLiteral("Открыть карточку сотрудника"),
                                             Icons::Icon::OpenPersonCard, this, &PageControl::tbtnOpenPersonClick);
    tbtnOpenProtocol = PageBuilder::toolButton(tlbControl, QStringLiteral("tbtnOpenProtocol"),
                                               QStringLiteral("Открыть протокол"), Icons::Icon::OpenProtocol, this,
                                               &PageControl::sgrdControlDblClick);
    PageBuilder::separator(tlbControl, QStringLiteral("sepControlSort"));
    tbtnSortControl = PageBuilder::toolButton(tlbControl, QStringLiteral("tbtnSortControl"),
                                              QStringLiteral("Установить сортировку"), Icons::Icon::Sort);
    pmnSortControl = buildSortMenu();
    tbtnSortControl->setMenu(pmnSortControl);
    tbtnSortControl->setPopupMode(QToolButton::InstantPopup);
    PageBuilder::separator(tlbControl, QStringLiteral("sepControlInstruct"));
    btnInstructPerson = PageBuilder::toolButton(tlbControl, QStringLiteral("btnInstructPerson"),
                                                QStringLiteral("Провести инструктаж"), Icons::Icon::Instruct, this,
                                                &PageControl::btnInstructPersonClick);
    PageBuilder::separator(tlbControl, QStringLiteral("sepControlExport"));
    tbtExcelImport = PageBuilder::toolButton(tlbControl, QStringLiteral("tbtExcelImport"),
                                             QStringLiteral("Экспорт в Excel, OpenOffice"),
                                             Icons::Icon::ExportSpreadsheet, this, &PageControl::tbtExcelImportClick);

    sgrdControl = new StringGrid;
    sgrdControl->setObjectName(QStringLiteral("sgrdControl"));
    connect(sgrdControl, &StringGrid::cellClicked, this, &PageControl::sgrdControlClick);
    connect(sgrdControl, &StringGrid::cellDoubleClicked, this, &PageControl::sgrdControlDblClick);

    pmnControl = PageBuilder::popupMenu<PageControl>(
        QStringLiteral("pmnControl"), this,
        {{"mnuRefreshControls", "Обновить таблицу контроля", Icons::Icon::Refresh,
          &PageControl::tbtnRefreshControlsClick},
         {"mnuOpenPersonRecord", "Открыть карточку сотрудника", Icons::Icon::OpenPersonCard,
          &PageControl::tbtnOpenPersonClick},
         {"mnuOpenProtocol", "Открыть протокол", Icons::Icon::OpenProtocol, &PageControl::sgrdControlDblClick},
         {nullptr},
         {"mnuQuickInstruction", "Провести инструктаж", Icons::Icon::Instruct, &PageControl::btnInstructPersonClick}});
    connect(sgrdControl, &StringGrid::cellMousePressed, this,
            [this](int, int, Qt::MouseButton button, QPoint globalPos) {
                if (button == Qt::RightButton)
                    pmnControl->popup(globalPos);
            });

    QWidget *area = PageBuilder::listArea(QStringLiteral("sideControl"), header, tlbControl, sgrdControl);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
}

QMenu *PageControl::buildSortMenu()
{
    QMenu *menu = PageBuilder::popupMenu<PageControl>(
        QStringLiteral("pmnSortControl"), this,
        {{"mnuNameAsc", "ФИО: А-->Я", std::nullopt, &PageControl::mnuNameAscClick},
         {"mnuNameDesc", "ФИО: Я-->А", std::nullopt, &PageControl::mnuNameDescClick},
         {nullptr},
         {"mnuProffesionAsc", "Профессия: А-->Я", std::nullopt, &PageControl::mnuProffesionAscClick},
         {"mnuProffesionDesc", "Профессия: Я-->А", std::nullopt, &PageControl::mnuProffesionDescClick},
         {nullptr},
         {"mnuDivisionAsc", "Подразделение: А-->Я", std::nullopt, &PageControl::mnuDivisionAscClick},
         {"mnuDivisionDesc", "Подразделение: Я-->А", std::nullopt, &PageControl::mnuDivisionDescClick}});
    for (QAction *item : menu->actions())
        item->setCheckable(!item->isSeparator());
    menu->findChild<QAction *>(QStringLiteral("mnuNameAsc"))->setChecked(true);
    return menu;
}

// The commands below are given their work by the control table, the quick
// instruction and the export as those are built.

void PageControl::BuildControlTable()
{
}

void PageControl::tbtnRefreshControlsClick()
{
}

void PageControl::tbtnOpenPersonClick()
{
}

void PageControl::sgrdControlClick()
{
}

void PageControl::sgrdControlDblClick()
{
}

void PageControl::btnInstructPersonClick()
{
}

void PageControl::tbtExcelImportClick()
{
}

void PageControl::mnuNameAscClick()
{
}

void PageControl::mnuNameDescClick()
{
}

void PageControl::mnuProffesionAscClick()
{
}

void PageControl::mnuProffesionDescClick()
{
}

void PageControl::mnuDivisionAscClick()
{
}

void PageControl::mnuDivisionDescClick()
{
}
