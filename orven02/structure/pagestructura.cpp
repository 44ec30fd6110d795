#include "pagestructura.h"

#include "shell/appsettings.h"
#include "shell/columnsizing.h"
#include "shell/pagebuilder.h"
#include "ui/datagrid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>

PageStructura::PageStructura(MainFrame &frame, QWidget *parent)
    : QWidget(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("tshStructura"));
    spltStructura = PageBuilder::splitter(Qt::Horizontal, QStringLiteral("spltStructura"), buildDivisions(),
                                          buildPersons(), this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(spltStructura);
}

QWidget *PageStructura::buildDivisions()
{
    QFrame *header = PageBuilder::headerPanel(QStringLiteral("pnlDivisions"), QStringLiteral("Подразделения"));
    tlbDivisions = PageBuilder::toolBar(QStringLiteral("tlbDivisions"));
    tbntNewDiv = PageBuilder::toolButton(tlbDivisions, QStringLiteral("tbntNewDiv"),
                                         QStringLiteral("Добавить подразделение"), Icons::Icon::Add, this,
                                         &PageStructura::tbntNewDivClick);
    tbtnEditDiv = PageBuilder::toolButton(tlbDivisions, QStringLiteral("tbtnEditDiv"),
                                          QStringLiteral("Редактировать подразделение"), Icons::Icon::Edit, this,
                                          &PageStructura::tbtnEditDivClick);
    tbtnDeleteDiv = PageBuilder::toolButton(tlbDivisions, QStringLiteral("tbtnDeleteDiv"),
                                            QStringLiteral("Удалить подразделение"), Icons::Icon::Delete, this,
                                            &PageStructura::tbtnDeleteDivClick);

    trvDivisions = new QTreeWidget;
    trvDivisions->setObjectName(QStringLiteral("trvDivisions"));
    trvDivisions->setHeaderHidden(true);
    trvDivisions->setRootIsDecorated(true);
    trvDivisions->setEditTriggers(QAbstractItemView::NoEditTriggers);

    pmnTreeDivisions = PageBuilder::popupMenu<PageStructura>(
        QStringLiteral("pmnTreeDivisions"), this,
        {{"mnuNewDivision", "Добавить подразделение", Icons::Icon::Add, &PageStructura::tbntNewDivClick},
         {"mnuEditDivision", "Изменить подразделение", Icons::Icon::Edit, &PageStructura::tbtnEditDivClick},
         {"mnuDeleteDivision", "Удалить подразделение", Icons::Icon::Delete, &PageStructura::tbtnDeleteDivClick}});
    PageBuilder::attachPopup(trvDivisions, pmnTreeDivisions);

    connect(trvDivisions, &QTreeWidget::itemClicked, this, &PageStructura::trvDivisionsClick);
    connect(trvDivisions, &QTreeWidget::itemDoubleClicked, this, &PageStructura::tbtnEditDivClick);
    connect(trvDivisions, &QTreeWidget::itemExpanded, this, &PageStructura::trvDivisionsExpanding);

    sideDiv = PageBuilder::listArea(QStringLiteral("sideDiv"), header, tlbDivisions, trvDivisions);
    return sideDiv;
}

QWidget *PageStructura::buildPersons()
{
    QFrame *header = PageBuilder::headerPanel(QStringLiteral("pnlPersons"), QStringLiteral("Сотрудники"));
    txtFindPersons = new QLineEdit;
    txtFindPersons->setObjectName(QStringLiteral("txtFindPersons"));
    txtFindPersons->setMaximumWidth(260);
    btnSearch = new QToolButton;
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setToolTip(QStringLiteral("Найти по полю ФИО"));
    btnSearch->setIcon(Icons::icon(Icons::Icon::Search));
    btnSearch->setAutoRaise(true);
    btnSearch->setEnabled(false);
    header->layout()->addWidget(txtFindPersons);
    header->layout()->addWidget(btnSearch);

    tlbPersons = PageBuilder::toolBar(QStringLiteral("tlbPersons"));
    tbntNewPerson = PageBuilder::toolButton(tlbPersons, QStringLiteral("tbntNewPerson"),
                                            QStringLiteral("Добавить запись сотрудника"), Icons::Icon::Add, this,
                                            &PageStructura::tbntNewPersonClick);
    tbtnEditPerson = PageBuilder::toolButton(tlbPersons, QStringLiteral("tbtnEditPerson"),
                                             QStringLiteral("Редактировать запись сотрудника"), Icons::Icon::Edit,
                                             this, &PageStructura::tbtnEditPersonClick);
    tbtnDeletePerson = PageBuilder::toolButton(tlbPersons, QStringLiteral("tbtnDeletePerson"),
                                               QStringLiteral("Удалить запись сотрудника"), Icons::Icon::Delete,
                                               this, &PageStructura::tbtnDeletePersonClick);

    dbgPerson = new DataGrid;
    dbgPerson->setObjectName(QStringLiteral("dbgPerson"));
    dbgPerson->setColumns({{QStringLiteral("perID"), QString(), false},
                           {QStringLiteral("perTblNum"), QStringLiteral("Таб. номер"), true},
                           {QStringLiteral("perFIO"), QStringLiteral("ФИО"), true},
                           {QStringLiteral("fProfession"), QStringLiteral("Профессия (должность)"), true},
                           {QStringLiteral("fDivision"), QStringLiteral("Подразделение"), true}});

    pmnDGPerson = PageBuilder::popupMenu<PageStructura>(
        QStringLiteral("pmnDGPerson"), this,
        {{"mnuNewPerson", "Добавить запись сотрудника", Icons::Icon::Add, &PageStructura::tbntNewPersonClick},
         {"mnuEditPerson", "Изменить запись сотрудника", Icons::Icon::Edit, &PageStructura::tbtnEditPersonClick},
         {"mnuDeletePerson", "Удалить запись сотрудника", Icons::Icon::Delete, &PageStructura::tbtnDeletePersonClick},
         {"mnuFindPerson", "Найти по полю ФИО", Icons::Icon::Search, &PageStructura::btnSearchClick}});
    pmnDGPerson->findChild<QAction *>(QStringLiteral("mnuFindPerson"))->setEnabled(false);
    PageBuilder::attachPopup(dbgPerson, pmnDGPerson);

    connect(txtFindPersons, &QLineEdit::textChanged, this, &PageStructura::txtFindPersonsChange);
    connect(btnSearch, &QToolButton::clicked, this, &PageStructura::btnSearchClick);
    connect(dbgPerson, &DataGrid::rowDoubleClicked, this, &PageStructura::tbtnEditPersonClick);

    sidePers = PageBuilder::listArea(QStringLiteral("sidePers"), header, tlbPersons, dbgPerson);
    return sidePers;
}

void PageStructura::setDatabase(const QString &path)
{
    dtsDivisions.setFileName(path);
    dtsPersons.setFileName(path);
}

void PageStructura::LoadDivisionTree()
{
    PageBuilder::setFirstPaneSize(spltStructura,
                                  applyMinimum(AppSetings.SplitStructuraPosition, SplitterMinimum::Structure));
}

// The commands below are given their work by the division tree and the
// staff list as those are built.

void PageStructura::LoadPersons()
{
}

void PageStructura::tbntNewDivClick()
{
}

void PageStructura::tbtnEditDivClick()
{
}

void PageStructura::tbtnDeleteDivClick()
{
}

void PageStructura::trvDivisionsClick()
{
}

void PageStructura::trvDivisionsExpanding(QTreeWidgetItem *)
{
}

void PageStructura::txtFindPersonsChange()
{
}

void PageStructura::btnSearchClick()
{
}

void PageStructura::tbntNewPersonClick()
{
}

void PageStructura::tbtnEditPersonClick()
{
}

void PageStructura::tbtnDeletePersonClick()
{
}
