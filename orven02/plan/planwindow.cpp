/*
 * Runs the training plan dialog, from the choice of period, instructions and divisions to the
 * protocols and printouts made from it. A change of choice leads to ShowPlan, which builds a new
 * plan over the control table and refills both grids from it. The grids, the counted groups and
 * the selection refer to persons by index into the current plan's entries, so they hold only until
 * the plan is replaced and must be refreshed with it. Creating protocols writes to the database
 * and then shows the plan again, while printing and exporting the schedule work from the plan on
 * display.
 */
#include "planwindow.h"

#include "attendancereport.h"
#include "plannedprotocols.h"
#include "planschedule.h"
#include "schedulereport.h"
#include "schedulesheet.h"

#include "control/pagecontrol.h"
#include "data/conventions.h"
#include "kit/appsettings.h"
#include "kit/bannerpause.h"
#include "kit/dialogopeners.h"
#include "kit/handover.h"
#include "kit/icons.h"
#include "kit/pagebuilder.h"
#include "output/htmlreport.h"
#include "output/mdlexcelimport.h"
#include "system/clock.h"
#include "ui/busycursor.h"
#include "ui/datebox.h"
#include "ui/dialogrunner.h"
#include "ui/enterkey.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/stringgrid.h"
#include "ui/textfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace Orven02 {

namespace {

const QSize kDesignSize(1200, 700);
// The order must follow PlanPeriodKind, because cmbPeriodChange casts the index of the chosen
// title straight to that enum.
const QStringList kPeriodTitles{QStringLiteral("Этот месяц"), QStringLiteral("Следующий месяц"),
                                QStringLiteral("Квартал"), QStringLiteral("Даты")};
// One caption per PlanColumns constant, in the same order. The list is also the first row of the
// cells ShowPlan hands to the grid, so a new column has to be added here, in PlanColumns and in
// the row ShowPlan builds.
const QStringList kPersonCaptions{QStringLiteral("entry"),         QStringLiteral("protocol"),
                                  QStringLiteral("Инструктаж"),    QStringLiteral("ФИО"),
                                  QStringLiteral("Подразделение"), QStringLiteral("Профессия"),
                                  QStringLiteral("Срок"),          QStringLiteral("Запланирован")};
const QStringList kCountCaptions{QStringLiteral("Инструктаж"), QStringLiteral("Подразделение"),
                                 QStringLiteral("Сотрудников")};

QListWidget *checkList(const char *name)
{
    auto *list = named(new QListWidget, name);
    list->setMaximumHeight(110);
    return list;
}

void addCheckItem(QListWidget *list, const QString &title, qint64 id)
{
    // Constructing the item with the list as its parent already appends it, so no separate add is
    // needed and the list owns it.
    auto *item = new QListWidgetItem(title, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // The id travels with the item, so checkedIds doesn't depend on the row or on the title, which
    // may be indented.
    item->setData(Qt::UserRole, id);
}

// The ids checked; none checked means all.
QSet<qint64> checkedIds(const QListWidget *list)
{
    QSet<qint64> ids;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            ids.insert(list->item(row)->data(Qt::UserRole).toLongLong());
    return ids;
}

} // namespace

// Creates the widgets and arranges them, leaving contents, widths and the first plan to
// FormCreate. The table and the divisions are kept for the window's whole life: each new plan is
// made over the same table, so the persons' data stays as it was when the window opened.
TfrmPlan::TfrmPlan(std::shared_ptr<const ControlTable> table, QVector<DivisionBranch> divisions, QWidget *parent)
    : QDialog(parent), m_table(std::move(table)), m_divisions(std::move(divisions))
{
    setObjectName(QStringLiteral("frmPlan"));
    setWindowTitle(QStringLiteral("План обучения"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    cmbPeriod = named(new QComboBox, "cmbPeriod");
    cmbPeriod->addItems(kPeriodTitles);
    dtpPlanFrom = named(new DateBox, "dtpPlanFrom");
    dtpPlanTo = named(new DateBox, "dtpPlanTo");
    lstPlanInstructions = checkList("lstPlanInstructions");
    lstPlanDivisions = checkList("lstPlanDivisions");

    tlbPlan = PageBuilder::toolBar(QStringLiteral("tlbPlan"));
    tbtnPrintSchedule
        = PageBuilder::toolButton(tlbPlan, QStringLiteral("tbtnPrintSchedule"), QStringLiteral("Печать плана-графика"),
                                  Icons::Icon::Print, this, &TfrmPlan::tbtnPrintScheduleClick);
    tbtnExportSchedule = PageBuilder::toolButton(
        tlbPlan, QStringLiteral("tbtnExportSchedule"), QStringLiteral("Экспорт плана-графика в Excel, OpenOffice"),
        Icons::Icon::ExportSpreadsheet, this, &TfrmPlan::tbtnExportScheduleClick);
    tbtnPrintAttendance = PageBuilder::toolButton(tlbPlan, QStringLiteral("tbtnPrintAttendance"),
                                                  QStringLiteral("Печать листа регистрации запланированного протокола"),
                                                  Icons::Icon::OpenProtocol, this, &TfrmPlan::tbtnPrintAttendanceClick);
    chkScheduleNames = named(new QCheckBox(QStringLiteral("План-график с фамилиями")), "chkScheduleNames");

    sgrdPlanCounts = named(new StringGrid, "sgrdPlanCounts");
    sgrdPlanCounts->setFixedRows(1);
    sgrdPlanCounts->setRowSelect(true);
    connect(sgrdPlanCounts, &StringGrid::cellClicked, this, Handlers::guarded(this, &TfrmPlan::sgrdPlanCountsClick));
    lblPlanPersons = named(new QLabel, "lblPlanPersons");
    sgrdPlan = named(new StringGrid, "sgrdPlan");
    sgrdPlan->setFixedRows(1);
    sgrdPlan->setRowSelect(true);
    // Several rows can be selected at once, which lets a click on a group mark all its persons and
    // lets the user adjust that selection before creating protocols.
    sgrdPlan->setSelectionMode(QAbstractItemView::ExtendedSelection);

    dtpProtocolDate = named(new DateBox, "dtpProtocolDate");
    chkPerDivision = named(new QCheckBox(QStringLiteral("Отдельно по подразделениям")), "chkPerDivision");
    btnCreateProtocols = named(new QPushButton(QStringLiteral("Создать протоколы")), "btnCreateProtocols");
    connect(btnCreateProtocols, &QPushButton::clicked, this,
            Handlers::guarded(this, &TfrmPlan::btnCreateProtocolsClick));
    btnClose = named(new QPushButton(QStringLiteral("Закрыть")), "btnClose");
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Период:")));
    period->addWidget(cmbPeriod);
    period->addWidget(new QLabel(QStringLiteral("с")));
    period->addWidget(dtpPlanFrom);
    period->addWidget(new QLabel(QStringLiteral("по")));
    period->addWidget(dtpPlanTo);
    period->addStretch();
    auto *choice = new QGridLayout;
    // The period row spans both columns of the grid; below it the instructions and the divisions
    // stand side by side.
    choice->addLayout(period, 0, 0, 1, 2);
    choice->addWidget(new QLabel(QStringLiteral("Инструктажи (ни одного отмеченного — все):")), 1, 0);
    choice->addWidget(new QLabel(QStringLiteral("Подразделения (ни одного отмеченного — все):")), 1, 1);
    choice->addWidget(lstPlanInstructions, 2, 0);
    choice->addWidget(lstPlanDivisions, 2, 1);

    auto *tools = new QHBoxLayout;
    tools->addWidget(tlbPlan);
    tools->addWidget(chkScheduleNames);
    tools->addStretch();

    auto *lists = named(new QSplitter(Qt::Horizontal), "splPlan");
    lists->addWidget(sgrdPlanCounts);
    auto *personsArea = new QWidget;
    auto *personsLayout = new QVBoxLayout(personsArea);
    personsLayout->setContentsMargins(0, 0, 0, 0);
    personsLayout->addWidget(lblPlanPersons);
    personsLayout->addWidget(sgrdPlan);
    lists->addWidget(personsArea);
    // Spare width is shared 2 to 3 in favour of the persons, who have more columns to show.
    lists->setStretchFactor(0, 2);
    lists->setStretchFactor(1, 3);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Дата протоколов:")));
    bottom->addWidget(dtpProtocolDate);
    bottom->addWidget(chkPerDivision);
    bottom->addWidget(btnCreateProtocols);
    bottom->addStretch();
    bottom->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(tools);
    // The stretch of 1 gives extra height to the two grids, while the choices above and the
    // buttons below keep theirs.
    layout->addWidget(lists, 1);
    layout->addLayout(bottom);

    // Comes last because it fills, measures and connects the widgets created above.
    FormCreate();
}

// The order matters here: the lists are filled and the first plan is shown before the change
// signals are connected, so setting up the check items doesn't call ShowPlan once per item.
void TfrmPlan::FormCreate()
{
    for (const ControlTable::Instruction &instruction : m_table->instructions())
        addCheckItem(lstPlanInstructions, instruction.title, instruction.id);
    // Four spaces per level show the tree in a flat list: a division at depth 2 is indented by
    // eight spaces.
    for (const DivisionBranch &division : m_divisions)
        addCheckItem(lstPlanDivisions, QString(division.depth * 4, u' ') + division.title, division.id);
    for (int col = 0; col < kCountCaptions.size(); ++col)
        sgrdPlanCounts->setColTitleBold(col, true);
    // Sample texts that set the column widths, indexed by PlanColumns. The first two are empty
    // because those columns are hidden, and the loop below starts after them.
    const QStringList widthTexts{{},
                                 {},
                                 QStringLiteral("Инструктаж по охране труда номер 10"),
                                 QStringLiteral("Константинопольский Константин Константинович"),
                                 QStringLiteral("Подразделение номер 10"),
                                 QStringLiteral("Профессия номер 10"),
                                 QStringLiteral("00.00.00000"),
                                 QStringLiteral("протокол 000000")};
    // A single row, the captions, gives the grid its columns so that widths and visibility can be
    // set before any person is listed.
    sgrdPlan->setContents(PlanColumns::Count, 1, QVector<QString>(kPersonCaptions.begin(), kPersonCaptions.end()));
    for (int col = PlanColumns::Instruction; col < PlanColumns::Count; ++col)
        sgrdPlan->setColWidth(col, sgrdPlan->textColWidth(widthTexts[col]));
    sgrdPlan->setColVisible(PlanColumns::Entry, false);
    sgrdPlan->setColVisible(PlanColumns::Protocol, false);
    sgrdPlanCounts->setContents(3, 1, QVector<QString>(kCountCaptions.begin(), kCountCaptions.end()));
    sgrdPlanCounts->setColWidth(0, sgrdPlanCounts->textColWidth(QStringLiteral("Инструктаж по охране труда")));
    sgrdPlanCounts->setColWidth(1, sgrdPlanCounts->textColWidth(widthTexts[PlanColumns::Division]));
    sgrdPlanCounts->setColWidth(2, sgrdPlanCounts->textColWidth(kCountCaptions[2]));
    // The header's style may need more room than a cell for the same text.
    TextFit::widenToCaptions(*sgrdPlan->horizontalHeader());
    TextFit::widenToCaptions(*sgrdPlanCounts->horizontalHeader());
    // The three columns in view beside the persons.
    int countsWidth = 2 * sgrdPlanCounts->frameWidth() + sgrdPlanCounts->verticalScrollBar()->sizeHint().width();
    for (int col = 0; col < kCountCaptions.size(); ++col)
        countsWidth += sgrdPlanCounts->columnWidth(col);
    sgrdPlanCounts->setMinimumWidth(countsWidth);

    dtpProtocolDate->setDate(Clock::today());
    // Called directly, as nothing is connected yet. The combo box stands on its first title, so
    // this fills in the current month and builds the first plan; plan() and the print buttons
    // dereference m_plan and rely on it.
    cmbPeriodChange();
    connect(cmbPeriod, &QComboBox::currentIndexChanged, this, Handlers::guarded(this, &TfrmPlan::cmbPeriodChange));
    for (DateBox *box : {dtpPlanFrom, dtpPlanTo})
        connect(box, &DateBox::editingFinished, this, Handlers::guarded(this, &TfrmPlan::ShowPlan));
    for (QListWidget *list : {lstPlanInstructions, lstPlanDivisions})
        connect(list, &QListWidget::itemChanged, this, Handlers::guarded(this, &TfrmPlan::ShowPlan));
    // Enter typed in a date box must not write protocols: only a click does.
    EnterKey::pressesButton(*this, nullptr);
    // The style and font have to be applied before the size hint is read, or the hint would be
    // measured with other metrics.
    ensurePolished();
    // Takes the larger of the two in each direction: a hint of 1300 by 600 opens the window at
    // 1300 by 700.
    resize(minimumSizeHint().expandedTo(kDesignSize));
}

// A period of its own name fills the date boxes; "Даты" leaves them to the user.
void TfrmPlan::cmbPeriodChange()
{
    const auto kind = PlanPeriodKind(cmbPeriod->currentIndex());
    const bool ownDates = kind == PlanPeriodKind::Dates;
    dtpPlanFrom->setEnabled(ownDates);
    dtpPlanTo->setEnabled(ownDates);
    if (!ownDates) {
        const PlanPeriod period = planPeriod(kind, Clock::today());
        dtpPlanFrom->setDate(period.from);
        dtpPlanTo->setDate(period.to);
    }
    // Runs for "Даты" too: the boxes keep the dates last filled in, so the plan starts from those
    // until the user edits them.
    ShowPlan();
}

// The chosen divisions with every division below them.
PlanScope TfrmPlan::chosenScope() const
{
    PlanScope scope;
    scope.period = {Conventions::dateFromText(dtpPlanFrom->text()), Conventions::dateFromText(dtpPlanTo->text())};
    scope.instructionIds = checkedIds(lstPlanInstructions);
    const QSet<qint64> chosen = checkedIds(lstPlanDivisions);
    // One pass is enough as long as parents stand before their children in the list. With A
    // checked, its child B is taken through A, and B's child C through B, which is in the set by
    // then. A child listed before its parent would be missed. With nothing checked the set stays
    // empty, which stands for all divisions.
    for (const DivisionBranch &division : m_divisions)
        if (chosen.contains(division.id) || scope.divisionIds.contains(division.parentId))
            scope.divisionIds.insert(division.id);
    return scope;
}

void TfrmPlan::ShowPlan()
{
    PlanScope scope = chosenScope();
    if (!scope.period.isValid()) {
        // Wrong dates keep the last plan shown, and the label says which.
        if (m_plan) {
            lblPlanPersons->setText(QStringLiteral("Период задан неверно (нет даты или начало позже конца), "
                                                   "показан список %1.")
                                        .arg(periodText(m_plan->scope().period)));
            // Returning before m_plan is touched keeps the plan, the grids and the counted groups
            // in step with each other.
            return;
        }
        scope.period = planPeriod(PlanPeriodKind::ThisMonth, Clock::today());
    }
    // The planned persons are read from the database on every call, so protocols created or
    // removed since the last one show up, while the control table is reused as it is.
    m_plan = std::make_unique<TrainingPlan>(m_table, scope, Clock::now(),
                                            readPlannedPersons(AppSetings.DataBasePath, AppSetings.Organization.ID));
    const QVector<PlanEntry> &entries = m_plan->entries();
    QVector<QString> cells(kPersonCaptions.begin(), kPersonCaptions.end());
    cells.reserve((entries.size() + 1) * PlanColumns::Count);
    for (int index = 0; index < entries.size(); ++index) {
        const PlanEntry &entry = entries[index];
        const ControlTable::Person &person = m_table->persons().at(entry.person);
        const QString protocol = entry.plannedProtocolId ? QString::number(entry.plannedProtocolId) : QString();
        // The entry's index goes into the hidden first column, and rows are written in entry
        // order: entry 0 stands in grid row 1, under the captions. Both selecting a group and
        // reading the selection back depend on this.
        cells << QString::number(index) << protocol << m_table->instructions().at(entry.instruction).title
              << person.name << person.division << person.profession << dueText(entry)
              << (protocol.isEmpty() ? QString() : QStringLiteral("протокол %1").arg(protocol));
    }
    sgrdPlan->setContents(PlanColumns::Count, int(entries.size()) + 1, std::move(cells));
    lblPlanPersons->setText(
        QStringLiteral("Сотрудников к обучению: %1 (%2)").arg(entries.size()).arg(periodText(scope.period)));
    // The counts hold indexes into the plan just replaced, so they are rebuilt in the same call.
    showCounts();
}

// Per instruction in the table's order and per division by title; two
// divisions of one title stay two groups.
void TfrmPlan::showCounts()
{
    // The map's key order gives the order of the rows: instruction index first, then division
    // title, then division id. The id in the key is what keeps two divisions of the same name
    // apart.
    QMap<std::tuple<int, QString, qint64>, QList<int>> groups;
    for (int index = 0; index < m_plan->entries().size(); ++index) {
        const PlanEntry &entry = m_plan->entries()[index];
        const ControlTable::Person &person = m_table->persons().at(entry.person);
        groups[{entry.instruction, person.division, person.divisionId}].append(index);
    }
    QVector<QString> cells(kCountCaptions.begin(), kCountCaptions.end());
    m_countedEntries.clear();
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        cells << m_table->instructions().at(std::get<0>(group.key())).title << std::get<1>(group.key())
              << QString::number(group.value().size());
        // Appended in step with the rows, so grid row n belongs to element n - 1.
        m_countedEntries.append(group.value());
    }
    sgrdPlanCounts->setContents(3, int(m_countedEntries.size()) + 1, std::move(cells));
}

// A group clicked selects its persons in the list.
void TfrmPlan::sgrdPlanCountsClick(int, int row)
{
    // Row 0 holds the captions and stands for no group.
    if (row < 1 || row > m_countedEntries.size())
        return;
    QItemSelectionModel *selection = sgrdPlan->selectionModel();
    selection->clearSelection();
    for (int index : m_countedEntries.at(row - 1)) {
        // Model rows don't count the caption row, so an entry's index serves directly as its model
        // row. Entry 4 is model row 4 but row 5 for cell(), hence the fixedRows() added in
        // selectedEntries.
        const QModelIndex at = sgrdPlan->model()->index(index, PlanColumns::Instruction);
        selection->select(at, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    sgrdPlan->setFocus();
}

QList<int> TfrmPlan::selectedEntries() const
{
    QList<int> entries;
    for (const QModelIndex &row : sgrdPlan->selectionModel()->selectedRows())
        entries << sgrdPlan->cell(PlanColumns::Entry, row.row() + sgrdPlan->fixedRows()).toInt();
    // Selected rows may come in the order they were clicked. Sorting restores the list's order,
    // which decides the order of divisions and of the persons in the protocols.
    std::sort(entries.begin(), entries.end());
    return entries;
}

void TfrmPlan::btnCreateProtocolsClick()
{
    // These are indexes into the present m_plan, so they must be used before ShowPlan puts another
    // plan in its place.
    const QList<int> chosen = selectedEntries();
    if (chosen.isEmpty()) {
        Messages::warning(
            QStringLiteral("Выберите сотрудников в списке (щелчок по строке сводки выбирает всю группу)."));
        return;
    }
    if (!dtpProtocolDate->checkDate() || dtpProtocolDate->isBlank()) {
        Messages::warning(QStringLiteral("Укажите дату протоколов."));
        dtpProtocolDate->setFocus();
        return;
    }
    PlannedProtocolsRequest request;
    request.date = Conventions::dateFromText(dtpProtocolDate->text());
    request.perDivision = chkPerDivision->isChecked();
    const QString commission = CommissionFile::path(AppSetings.AppPath);
    // Without a commission file the request keeps its empty list, and the protocols are written
    // with no commission members.
    if (QFileInfo::exists(commission))
        request.commission = CommissionFile::read(commission);
    const QList<qint64> created
        = createPlannedProtocols(AppSetings.DataBasePath, AppSetings.Organization.ID, *m_plan, chosen, request);
    // Shows the new protocol numbers beside their persons. It comes before the messages, so the
    // list is up to date behind them, and also when nothing was created because somebody else had
    // planned the same persons.
    ShowPlan();
    if (created.isEmpty()) {
        Messages::information(QStringLiteral("Все выбранные сотрудники уже есть в запланированных протоколах."));
        return;
    }
    if (created.size() == 1) {
        // The editor is told which protocol to open through this shared variable, so it has to be
        // set before the dialog is shown.
        CurrentProtocolID = created.first();
        DialogOpeners::show(SharedDialog::ProtocolEditor, this);
        // The protocol may have been changed in the editor, so the list is read once more after it
        // closes.
        ShowPlan();
        return;
    }
    QStringList numbers;
    for (qint64 id : created)
        numbers << QString::number(id);
    Messages::information(QStringLiteral("Создано запланированных протоколов: %1 (записи %2). "
                                         "Они открываются со страницы «Протоколы».")
                              .arg(created.size())
                              .arg(numbers.join(QStringLiteral(", "))));
}

void TfrmPlan::tbtnPrintScheduleClick()
{
    // Made anew for each print, since a schedule refers to the plan it was built from and ShowPlan
    // replaces that plan.
    const PlanSchedule schedule(*m_plan);
    HtmlReport::printPieces(
        AppSetings.AppPath,
        schedulePieces(AppSetings.AppPath, schedule, AppSetings.Organization, chkScheduleNames->isChecked()));
}

void TfrmPlan::tbtnExportScheduleClick()
{
    const BannerPause bannerStill;
    ChooseExportFile(QStringLiteral("Параметры экспорта плана-графика"), true, kScheduleTitle);
    // The choice comes back in ExportFileName; an empty name means there is no file to write, and
    // the export ends quietly.
    if (ExportFileName.isEmpty())
        return;
    WriteExportFile(buildScheduleSheet(PlanSchedule(*m_plan), AppSetings.Organization, chkScheduleNames->isChecked()));
}

// The attendance sheet of the planned protocol holding the current row's person.
void TfrmPlan::tbtnPrintAttendanceClick()
{
    const int row = sgrdPlan->currentRow();
    // An empty cell converts to 0, so a person without a planned protocol and a click on no
    // person's row end in the same warning.
    const qint64 protocol = row >= 1 ? sgrdPlan->cell(PlanColumns::Protocol, row).toLongLong() : 0;
    if (protocol == 0) {
        Messages::warning(QStringLiteral("Выберите сотрудника, уже включённого в запланированный протокол."));
        return;
    }
    const std::optional<AttendanceSheet> sheet
        = readAttendanceSheet(AppSetings.DataBasePath, AppSetings.Organization.ID, protocol);
    // The number comes from the list as last read, and the protocol may have been deleted since;
    // showing the plan again clears the outdated number.
    if (!sheet) {
        Messages::warning(QStringLiteral("Протокол не найден в базе данных: он был удалён."));
        ShowPlan();
        return;
    }
    HtmlReport::printPieces(AppSetings.AppPath, attendancePieces(AppSetings.AppPath, *sheet, AppSetings.Organization));
}

void openTrainingPlan(QWidget *parent)
{
    // Without a current organization there are no persons to plan for, so no window opens.
    if (AppSetings.Organization.ID == 0)
        return;
    std::shared_ptr<const ControlTable> table;
    QVector<DivisionBranch> divisions;
    {
        BusyCursor::set(true);
        // The guard restores the cursor when the block ends, before the window is run, and also if
        // reading the data throws. The table and the divisions are declared outside the block
        // because the window takes them over afterwards.
        const auto normalCursor = qScopeGuard([] { BusyCursor::set(false); });
        table = std::make_shared<const ControlTable>(
            buildControlTable(AppSetings.DataBasePath, AppSetings.Organization.ID,
                              QLatin1String(sortOrder(ControlSort::NameAsc).orderBy), PageControl::requirementRule()));
        divisions = divisionTree(AppSetings.DataBasePath, AppSetings.Organization.ID);
    }
    TfrmPlan window(std::move(table), std::move(divisions), parent);
    DialogRunner::exec(window);
}

} // namespace Orven02
