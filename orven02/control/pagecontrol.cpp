/*
 * Shows persons against instruction deadlines in a grid and runs the commands that start from its
 * cells. BuildControlTable makes the table, keeps it in m_table and hands the same shared table to
 * the grid; the colour functions read m_table, while the cell commands read the grid's current
 * cell. m_tableBuilt is given the inputs a table is built from, and the conditional rebuild,
 * currentTable and followWrites ask it whether that table still holds. A sort change sets
 * ControlOrderBy first and then rebuilds. m_table is empty for a moment during each build, so the
 * colour functions test it.
 */
#include "pagecontrol.h"

#include "compliancewindow.h"
#include "controlcell.h"
#include "controlcolumns.h"
#include "controlexport.h"
#include "controllegend.h"
#include "controlplace.h"
#include "deadline.h"
#include "statuscelldelegate.h"

#include "kit/appsettings.h"
#include "kit/bannerpause.h"
#include "kit/busyscope.h"
#include "kit/columnsizing.h"
#include "kit/dialogopeners.h"
#include "kit/handover.h"
#include "kit/pagebuilder.h"
#include "structure/divisiontree.h"
#include "system/clock.h"
#include "ui/dialogrunner.h"
#include "ui/handlerguard.h"
#include "ui/namedcontrol.h"
#include "ui/stringgrid.h"
#include "ui/textfit.h"

#include <QFrame>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace Orven02 {

using namespace ControlLayout;

// Lays out the page around a grid without a table; one is read only when BuildControlTable is
// called, so the providers set here must work without it.
PageControl::PageControl(MainFrame &frame, QWidget *parent)
    : QWidget(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("tshControl"));
    QFrame *header = PageBuilder::headerPanel(QStringLiteral("pnlControlTop"),
                                              QStringLiteral("Контроль сроков инструктажей и проверки знаний"));
    named(PageBuilder::headerCaption(header), "lblControlTop");
    lblTitleInstruction = named(new QLabel, "lblTitleInstruction");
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
    // SetSortChecks later looks in this menu for its actions by object name.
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
    tbtnCompliance = PageBuilder::toolButton(tlbControl, QStringLiteral("tbtnCompliance"),
                                             QStringLiteral("Сводка по соответствию"), Icons::Icon::Control, this,
                                             &PageControl::ShowCompliance);
    tbtnPlan = PageBuilder::toolButton(tlbControl, QStringLiteral("tbtnPlan"), QStringLiteral("План обучения"),
                                       Icons::Icon::Instruct, this, &PageControl::tbtnPlanClick);

    sgrdControl = named(new StringGrid, "sgrdControl");
    sgrdControl->setFixedRows(1);
    sgrdControl->setItemDelegate(new StatusCellDelegate(sgrdControl));
    // Both colours are worked out when the grid asks, from m_table and the clock, so a change of
    // day needs no new table.
    sgrdControl->setCellBackground([this](int col, int row) { return cellBackground(col, row); });
    sgrdControl->gridModel()->setForegroundProvider([this](int col, int row) { return cellForeground(col, row); });
    connect(sgrdControl, &StringGrid::cellClicked, this, Handlers::guarded(this, &PageControl::sgrdControlClick));
    connect(sgrdControl, &StringGrid::cellDoubleClicked, this,
            Handlers::guarded(this, &PageControl::sgrdControlDblClick));
    connect(sgrdControl, &StringGrid::cellMousePressed, this,
            Handlers::guarded(this, &PageControl::sgrdControlMouseDown));
    connect(sgrdControl, &StringGrid::headerPressed, this,
            Handlers::guarded(this, &PageControl::sgrdControlHeaderDown));
    connect(sgrdControl, &StringGrid::headerReleased, this, Handlers::guarded(this, &PageControl::sgrdControlMouseUp));
    connect(sgrdControl, &StringGrid::colWidthDragged, this, &PageControl::rememberInstructionWidth);

    // The entries share their handlers with the toolbar where both offer the command. Those about
    // a person or a protocol take no cell but work on the current one, which sgrdControlMouseDown
    // sets before the menu opens.
    pmnControl = PageBuilder::popupMenu<PageControl>(
        QStringLiteral("pmnControl"), this,
        {{"mnuRefreshControls", "Обновить таблицу контроля", Icons::Icon::Refresh,
          &PageControl::tbtnRefreshControlsClick},
         {"mnuOpenPersonRecord", "Открыть карточку сотрудника", Icons::Icon::OpenPersonCard,
          &PageControl::tbtnOpenPersonClick},
         {"mnuOpenProtocol", "Открыть протокол", Icons::Icon::OpenProtocol, &PageControl::sgrdControlDblClick},
         {"mnuTrainingCard", "Карточка обучения", std::nullopt, &PageControl::mnuTrainingCardClick},
         {nullptr},
         {"mnuQuickInstruction", "Провести инструктаж", Icons::Icon::Instruct, &PageControl::btnInstructPersonClick}});
    // Kept at hand because its state is set anew for the cell at each right click.
    mnuOpenProtocol = pmnControl->findChild<QAction *>(QStringLiteral("mnuOpenProtocol"));

    QWidget *area = PageBuilder::listArea(QStringLiteral("sideControl"), header, tlbControl, sgrdControl);
    pnlControlLegend = new ControlLegend;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(area, 1);
    layout->addWidget(pnlControlLegend);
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

void PageControl::BuildControlTable()
{
    if (AppSetings.Organization.ID == 0)
        return;
    // Lives to the end of the function, so that reading the data and filling the grid both fall
    // within it.
    const auto loading = m_tableBuilt.loading(tableInputs());
    // Taken while the grid still has its cells, before they are released.
    const std::optional<ControlPlace> place = currentControlPlace(*sgrdControl);
    // A build takes as much memory as the table it makes: the table shown
    // goes first, the grid keeping its layout, current cell and scroll.
    m_table.reset();
    // m_table is only one holder of the table: the grid was given the same shared pointer, so it
    // must let go too before the memory can be freed.
    sgrdControl->releaseCells();
    m_table = std::make_shared<const ControlTable>(
        buildControlTable(AppSetings.DataBasePath, AppSetings.Organization.ID, ControlOrderBy, requirementRule()));
    // Painting waits until the new source, the column layout and the scroll place agree, or a
    // half-laid grid could show.
    sgrdControl->setUpdatesEnabled(false);
    styleTitles(m_table->cols());
    sgrdControl->setSource(m_table);
    pnlControlLegend->setProfessionsShown(m_table->rule() == RequirementRule::ByProfession);
    SetControlHeader();
    if (place) {
        restoreControlPlace(*sgrdControl, *place);
        sgrdControlClick(); // the kept cell may have gained or lost its date
    }
    sgrdControl->setUpdatesEnabled(true);
}

void PageControl::BuildControlTableIfChanged()
{
    if (!m_tableBuilt.isCurrent(tableInputs()))
        BuildControlTable();
}

std::shared_ptr<const ControlTable> PageControl::currentTable() const
{
    // Null says the table shown no longer matches, so a caller must be ready to build its own, as
    // ShowCompliance does.
    return m_tableBuilt.isCurrent(tableInputs()) ? m_table : nullptr;
}

void PageControl::tbtnPlanClick()
{
    DialogOpeners::show(SharedDialog::TrainingPlan, this);
}

void PageControl::ShowCompliance()
{
    if (AppSetings.Organization.ID == 0)
        return;
    std::shared_ptr<const ControlTable> table = currentTable();
    std::shared_ptr<const ComplianceSummary> summary;
    {
        // The inner block keeps the busy state to the computing and ends it before the window is
        // run.
        const BusyScope busy(m_frame);
        // A table built here serves the summary alone; m_table and the grid stay as they are.
        if (!table)
            table = std::make_shared<const ControlTable>(buildControlTable(
                AppSetings.DataBasePath, AppSetings.Organization.ID, ControlOrderBy, requirementRule()));
        summary = std::make_shared<const ComplianceSummary>(
            table, divisionTree(AppSetings.DataBasePath, AppSetings.Organization.ID), Clock::now());
    }
    TfrmCompliance window(summary, AppSetings.Organization.ShortTitle, this);
    DialogRunner::exec(window);
}

QVariantList PageControl::tableInputs() const
{
    // The settings that shape a table. One more setting that buildControlTable depends on must be
    // added here too, or an outdated table would pass for current.
    return {AppSetings.Organization.ID, ControlOrderBy, AppSetings.ConsiderInstructionProfessions};
}

RequirementRule PageControl::requirementRule()
{
    return AppSetings.ConsiderInstructionProfessions ? RequirementRule::ByProfession : RequirementRule::Everyone;
}

// The layout the grid keeps between builds is laid anew: the columns of
// another organization or another instruction list must not inherit it.
// An instruction's column takes the width the user gave that instruction.
void PageControl::SetControlHeader()
{
    StringGrid *grid = sgrdControl;
    for (int col = 0; col < grid->colCount(); ++col) {
        // Columns from FixedCols on that hold no dates are hidden but keep their values:
        // hasProtocolBehind reads the cell to the left of a date.
        grid->setColVisible(col, col < FixedCols || isDateCol(col));
        if (col >= PersonCols)
            grid->setColWidth(col,
                              isDateCol(col) ? instructionColWidth(*grid, col, AppSetings.TblControlInstrWidths) : -1);
    }
    for (const ColumnWidth &width : controlColumnWidths(AppSetings)) {
        grid->setColWidth(width.column, width.width);
        // The design widths are the least a column gets; widths the user
        // dragged and saved stay as they are.
        if (AppSetings.TblControlCol0Width == 0)
            TextFit::widenToCaption(*grid->horizontalHeader(), width.column);
    }
    // Instruction titles wrap, so the widths are settled before the height of the title row is
    // asked for.
    grid->setRowHeightPx(0, controlTitleHeight(*grid));
    // The service row takes no height but stays in the grid, so row numbers from FirstPersonRow on
    // hold and its values can still be read.
    grid->setRowHeightPx(ServiceRow, 0);
    grid->setFixedCols(FixedCols);
}

// A title's look depends on its column alone, so each column is styled once,
// before it first holds a title: restyling would remeasure the header.
void PageControl::styleTitles(int cols)
{
    // m_styledTitles is kept between builds. With 20 columns styled, a table of 26 styles columns
    // 20 to 25 and a later one of 12 styles none.
    for (; m_styledTitles < cols; ++m_styledTitles) {
        const bool instruction = m_styledTitles >= PersonCols;
        sgrdControl->setColTitleBold(m_styledTitles, true);
        sgrdControl->setColTitleAlignment(m_styledTitles,
                                          instruction ? Qt::AlignCenter : Qt::AlignHCenter | Qt::AlignVCenter);
        sgrdControl->setColTitleWraps(m_styledTitles, instruction);
    }
}

void PageControl::rememberInstructionWidth(int col, int width)
{
    // Stored by the instruction's id and not by the column, so the width follows the instruction
    // when the columns change; other columns are not kept here.
    if (isDateCol(col))
        AppSetings.TblControlInstrWidths.insert(instructionIdOfCol(*sgrdControl, col), width);
}

QColor PageControl::cellBackground(int col, int row) const
{
    // No value, from a missing table or a cell without a deadline, becomes an invalid QColor
    // below.
    const std::optional<qint64> left = m_table ? m_table->daysLeft(col, row, Clock::now()) : std::nullopt;
    return left ? Deadline::backgroundOf(Deadline::urgencyOf(*left)) : QColor();
}

// A cell the instruction does not require, and a required one never passed,
// tell so in their colour.
QColor PageControl::cellForeground(int col, int row) const
{
    if (!m_table || m_table->rule() == RequirementRule::Everyone)
        return {};
    // A cell without a state is coloured as NoDeadline.
    return cellTextColour(m_table->stateAt(col, row, Clock::now()).value_or(CellState::NoDeadline));
}

// The protocol commands need a protocol behind the cell: a date shown or,
// with the professions considered, a pass its person no longer needs.
bool PageControl::hasProtocolBehind(int col, int row) const
{
    if (!isDateCol(col))
        return !sgrdControl->cell(col, row).isEmpty();
    // A date cell needs its own text and also a filled cell to its left, so a text with nothing
    // beside it does not count.
    return !sgrdControl->cell(col, row).isEmpty() && !sgrdControl->cell(col - 1, row).isEmpty();
}

void PageControl::SetSortChecks(const QString &code)
{
    // Digit i of the code stands for entry i of kControlSortOrders: "010" checks the second and
    // clears the others, as mid gives an empty string past the end. Each menuItem there must be
    // the name of an action in buildSortMenu, since the pointer is used as found.
    for (std::size_t i = 0; i < kControlSortOrders.size(); ++i) {
        auto *item = pmnSortControl->findChild<QAction *>(QLatin1String(kControlSortOrders[i].menuItem));
        item->setChecked(code.mid(qsizetype(i), 1) == QLatin1String("1"));
    }
}

void PageControl::sortBy(ControlSort sort)
{
    SetSortChecks(QLatin1String(sortOrder(sort).checkCode));
    // Set before the refresh, which sorts by it; it is also one of the table's inputs.
    ControlOrderBy = QLatin1String(sortOrder(sort).orderBy);
    tbtnRefreshControlsClick();
}

void PageControl::tbtnRefreshControlsClick()
{
    const BusyScope busy(m_frame);
    BuildControlTable();
}

bool PageControl::takeCurrentPerson()
{
    if (sgrdControl->rowCount() < 2)
        return false;
    const QString personId = sgrdControl->cell(PersonIdCol, sgrdControl->currentRow());
    if (personId.isEmpty())
        return false;
    // Set before the callers open a dialog; on false it keeps its earlier value and no dialog
    // opens.
    CurrentPersonID = personId.toLongLong();
    return true;
}

void PageControl::tbtnOpenPersonClick()
{
    if (!takeCurrentPerson())
        return;
    DialogOpeners::show(SharedDialog::PersonCard, this);
    followWrites();
}

void PageControl::mnuTrainingCardClick()
{
    if (takeCurrentPerson())
        DialogOpeners::show(SharedDialog::TrainingCard, this);
}

// What a dialog opened from the table wrote shows once it closes; the
// current cell stays where it was.
void PageControl::followWrites()
{
    // With RefreshAuto other than 1, changes wait for the next refresh; with 1, a dialog that left
    // the table current costs no rebuild.
    if (AppSetings.RefreshAuto != 1 || m_tableBuilt.isCurrent(tableInputs()))
        return;
    const BusyScope busy(m_frame);
    BuildControlTable();
}

void PageControl::sgrdControlClick()
{
    const int col = sgrdControl->currentCol();
    const int row = sgrdControl->currentRow();
    // In the person columns of the rows above FirstPersonRow the button keeps its last state.
    if (col >= PersonCols || row >= FirstPersonRow)
        tbtnOpenProtocol->setEnabled(hasProtocolBehind(col, row));
}

// Also serves the toolbar button and the menu entry, so it goes by the current cell.
void PageControl::sgrdControlDblClick()
{
    openControlCellProtocol(this, *sgrdControl);
    followWrites();
}

void PageControl::sgrdControlMouseDown(int col, int row, Qt::MouseButton button, QPoint globalPos)
{
    if (button != Qt::RightButton || row < FirstPersonRow || col < FirstDateCol)
        return;
    // The menu's commands go by the current cell, so the clicked one is made current before the
    // menu opens.
    sgrdControl->setCurrentCell(col, row);
    mnuOpenProtocol->setEnabled(hasProtocolBehind(col, row));
    pmnControl->popup(globalPos);
}

// The title shows in full while the left button is held on its header.
void PageControl::sgrdControlHeaderDown(int col)
{
    if (col >= FirstDateCol)
        lblTitleInstruction->setText(sgrdControl->cell(col, 0).replace(QLatin1String("\r\n"), QLatin1String(" ")));
}

void PageControl::sgrdControlMouseUp()
{
    lblTitleInstruction->clear();
}

void PageControl::btnInstructPersonClick()
{
    // On false nothing is rebuilt; on true the table is built anew whatever RefreshAuto says,
    // unlike followWrites.
    if (!runQuickInstruction(this, *sgrdControl))
        return;
    BusyScope busy(m_frame);
    BuildControlTable();
}

void PageControl::tbtExcelImportClick()
{
    if (sgrdControl->rowCount() < 1 || sgrdControl->colCount() < 5)
        return;
    const BannerPause bannerStill;
    ExportControlTable(*sgrdControl);
}

// This slot and the five below differ only in the order they pass: the menu's entries take
// handlers without arguments, so each order needs its own.
void PageControl::mnuNameAscClick()
{
    sortBy(ControlSort::NameAsc);
}

void PageControl::mnuNameDescClick()
{
    sortBy(ControlSort::NameDesc);
}

void PageControl::mnuProffesionAscClick()
{
    sortBy(ControlSort::ProfessionAsc);
}

void PageControl::mnuProffesionDescClick()
{
    sortBy(ControlSort::ProfessionDesc);
}

void PageControl::mnuDivisionAscClick()
{
    sortBy(ControlSort::DivisionAsc);
}

void PageControl::mnuDivisionDescClick()
{
    sortBy(ControlSort::DivisionDesc);
}

} // namespace Orven02
