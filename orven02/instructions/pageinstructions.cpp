#include "pageinstructions.h"

#include "shell/appsettings.h"
#include "shell/columnsizing.h"
#include "shell/pagebuilder.h"
#include "ui/datagrid.h"
#include "ui/stringgrid.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

StringGrid *titledGrid(const QString &objectName, const QStringList &titles)
{
    auto *grid = new StringGrid;
    grid->setObjectName(objectName);
    grid->setColCount(int(titles.size()));
    grid->setRowCount(1);
    grid->setFixedRows(1);
    for (int col = 0; col < titles.size(); ++col)
        grid->setCell(col, 0, titles.at(col));
    grid->setColVisible(0, false);
    grid->setRowSelect(true);
    return grid;
}

} // namespace

PageInstructions::PageInstructions(MainFrame &frame, QWidget *parent)
    : QWidget(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("tshInstructions"));
    spltThemesProf = PageBuilder::splitter(Qt::Vertical, QStringLiteral("spltThemesProf"), buildThemes(),
                                           buildProfessions());
    spltInstructions = PageBuilder::splitter(Qt::Horizontal, QStringLiteral("spltInstructions"),
                                             buildInstructions(), spltThemesProf, this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(spltInstructions);
}

QWidget *PageInstructions::buildInstructions()
{
    QFrame *header = PageBuilder::headerPanel(QStringLiteral("pnlInstructions"),
                                              QStringLiteral("Инструктажи и обучение"));
    tlbInstructions = PageBuilder::toolBar(QStringLiteral("tlbInstructions"));
    tbntNewIns = PageBuilder::toolButton(tlbInstructions, QStringLiteral("tbntNewIns"),
                                         QStringLiteral("Добавить инструктаж"), Icons::Icon::Add, this,
                                         &PageInstructions::tbntNewInsClick);
    tbtnEditIns = PageBuilder::toolButton(tlbInstructions, QStringLiteral("tbtnEditIns"),
                                          QStringLiteral("Редактировать инструктаж"), Icons::Icon::Edit, this,
                                          &PageInstructions::tbtnEditInsClick);
    tbtnDeleteIns = PageBuilder::toolButton(tlbInstructions, QStringLiteral("tbtnDeleteIns"),
                                            QStringLiteral("Удалить инструктаж"), Icons::Icon::Delete, this,
                                            &PageInstructions::tbtnDeleteInsClick);

    sgrdInstructions = titledGrid(QStringLiteral("sgrdInstructions"),
                                  {QStringLiteral("insID"), QStringLiteral("№"),
                                   QStringLiteral("Наименование инструктажа (обучения)")});
    pmnInstructions = PageBuilder::popupMenu<PageInstructions>(
        QStringLiteral("pmnInstructions"), this,
        {{"mnuNewInstruction", "Добавить инструктаж", Icons::Icon::Add, &PageInstructions::tbntNewInsClick},
         {"mnuEditInstruction", "Изменить инструктаж", Icons::Icon::Edit, &PageInstructions::tbtnEditInsClick},
         {"mnuDeleteInstruction", "Удалить инструктаж", Icons::Icon::Delete, &PageInstructions::tbtnDeleteInsClick}});
    PageBuilder::attachPopup(sgrdInstructions, pmnInstructions);
    connect(sgrdInstructions, &StringGrid::cellDoubleClicked, this, &PageInstructions::tbtnEditInsClick);
    connect(sgrdInstructions, &StringGrid::cellClicked, this, &PageInstructions::sgrdInstructionsSelection);

    sideInstructions = PageBuilder::listArea(QStringLiteral("sideInstructions"), header, tlbInstructions,
                                             sgrdInstructions);
    sideInstructions->installEventFilter(this);
    return sideInstructions;
}

QWidget *PageInstructions::buildThemes()
{
    QFrame *header = PageBuilder::headerPanel(QStringLiteral("pnlThemes"),
                                              QStringLiteral("Темы инструктажа (обучения)"));
    tlbThemes = PageBuilder::toolBar(QStringLiteral("tlbThemes"));
    tbntNewTheme = PageBuilder::toolButton(tlbThemes, QStringLiteral("tbntNewTheme"),
                                           QStringLiteral("Добавить тему инструктажа"), Icons::Icon::Add, this,
                                           &PageInstructions::tbntNewThemeClick);
    tbtnEditTheme = PageBuilder::toolButton(tlbThemes, QStringLiteral("tbtnEditTheme"),
                                            QStringLiteral("Редактировать тему инструктажа"), Icons::Icon::Edit,
                                            this, &PageInstructions::tbtnEditThemeClick);
    tbtnDeleteTheme = PageBuilder::toolButton(tlbThemes, QStringLiteral("tbtnDeleteTheme"),
                                              QStringLiteral("Удалить тему инструктажа"), Icons::Icon::Delete, this,
                                              &PageInstructions::tbtnDeleteThemeClick);
    PageBuilder::separator(tlbThemes, QStringLiteral("sepThemesPrint"));
    tbtnPrintTheme = PageBuilder::toolButton(tlbThemes, QStringLiteral("tbtnPrintTheme"),
                                             QStringLiteral("Печать тем инструктажа"), Icons::Icon::Print, this,
                                             &PageInstructions::tbtnPrintThemeClick);
    PageBuilder::separator(tlbThemes, QStringLiteral("sepThemesExport"))->setVisible(false);
    tbtnExportExcelTheme = PageBuilder::toolButton(tlbThemes, QStringLiteral("tbtnExportExcelTheme"),
                                                   QStringLiteral("Экспорт в Excel"),
                                                   Icons::Icon::ExportSpreadsheet, this,
                                                   &PageInstructions::tbtnExportExcelThemeClick);

    sgrdThemes = titledGrid(QStringLiteral("sgrdThemes"),
                            {QStringLiteral("ID"), QStringLiteral("№"), QStringLiteral("Наименование темы"),
                             QStringLiteral("Кол-во минут")});
    pmnThemes = PageBuilder::popupMenu<PageInstructions>(
        QStringLiteral("pmnThemes"), this,
        {{"mnuNewTheme", "Добавить тему", Icons::Icon::Add, &PageInstructions::tbntNewThemeClick},
         {"mnuEditTheme", "Изменить тему", Icons::Icon::Edit, &PageInstructions::tbtnEditThemeClick},
         {"mnuDeleteTheme", "Удалить тему", Icons::Icon::Delete, &PageInstructions::tbtnDeleteThemeClick}});
    PageBuilder::attachPopup(sgrdThemes, pmnThemes);
    connect(sgrdThemes, &StringGrid::cellDoubleClicked, this, &PageInstructions::tbtnEditThemeClick);

    pnlTotalDuration = new QLabel(QStringLiteral("  Общее время:"));
    pnlTotalDuration->setObjectName(QStringLiteral("pnlTotalDuration"));
    pnlTotalDuration->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont bold = pnlTotalDuration->font();
    bold.setBold(true);
    pnlTotalDuration->setFont(bold);
    pnlTotalDuration->setMinimumHeight(26);

    auto *themes = new QWidget;
    auto *layout = new QVBoxLayout(themes);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PageBuilder::listArea(QStringLiteral("sideThemes"), header, tlbThemes, sgrdThemes), 1);
    layout->addWidget(pnlTotalDuration);
    return themes;
}

QWidget *PageInstructions::buildProfessions()
{
    QFrame *header = PageBuilder::headerPanel(QStringLiteral("pnlInsProf"),
                                              QStringLiteral("Профессии, проходящие инструктаж (обучение)"));
    tlbInsProf = PageBuilder::toolBar(QStringLiteral("tlbInsProf"));
    tbntNewInsProf = PageBuilder::toolButton(tlbInsProf, QStringLiteral("tbntNewInsProf"),
                                             QStringLiteral("Добавить профессию"), Icons::Icon::Add, this,
                                             &PageInstructions::tbntNewInsProfClick);
    tbtnDeleteInsProf = PageBuilder::toolButton(tlbInsProf, QStringLiteral("tbtnDeleteInsProf"),
                                                QStringLiteral("Удалить профессию"), Icons::Icon::Delete, this,
                                                &PageInstructions::tbtnDeleteInsProfClick);
    grdInstProff = new DataGrid;
    grdInstProff->setObjectName(QStringLiteral("grdInstProff"));
    grdInstProff->setColumns({{QStringLiteral("inprID"), QString(), false},
                              {QStringLiteral("prfTitle"), QStringLiteral("Наименование профессии"), true}});
    grdInstProff->horizontalHeader()->setStretchLastSection(true);
    return PageBuilder::listArea(QStringLiteral("sideInsProf"), header, tlbInsProf, grdInstProff);
}

void PageInstructions::setDatabase(const QString &path)
{
    dtsInstructions.setFileName(path);
    dtsThemes.setFileName(path);
    dtsInstrProff.setFileName(path);
}

bool PageInstructions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sideInstructions && event->type() == QEvent::Resize)
        emit sideInstructionsResized();
    return QWidget::eventFilter(watched, event);
}

void PageInstructions::LoadInstructions()
{
    PageBuilder::setFirstPaneSize(spltInstructions, applyMinimum(AppSetings.SplitInstructionsPosition,
                                                                 SplitterMinimum::Instructions));
    PageBuilder::setFirstPaneSize(spltThemesProf,
                                  applyMinimum(AppSetings.SplitThemesProfPosition, SplitterMinimum::Themes));
}

// The commands below are given their work by the instruction list as it is
// built; printing and export by the document output.

void PageInstructions::LoadThemes()
{
}

void PageInstructions::LoadInstrProfessions()
{
}

void PageInstructions::tbntNewInsClick()
{
}

void PageInstructions::tbtnEditInsClick()
{
}

void PageInstructions::tbtnDeleteInsClick()
{
}

void PageInstructions::sgrdInstructionsSelection()
{
}

void PageInstructions::tbntNewThemeClick()
{
}

void PageInstructions::tbtnEditThemeClick()
{
}

void PageInstructions::tbtnDeleteThemeClick()
{
}

void PageInstructions::tbtnPrintThemeClick()
{
}

void PageInstructions::tbtnExportExcelThemeClick()
{
}

void PageInstructions::tbntNewInsProfClick()
{
}

void PageInstructions::tbtnDeleteInsProfClick()
{
}
