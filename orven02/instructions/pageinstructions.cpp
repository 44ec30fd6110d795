/*
 * Shows the instructions of the current organization beside the topics and professions of the
 * selected one, and carries out the commands on all three lists. The selected row of the
 * instruction grid drives the rest: a change of the current cell sets CurrentInstructionID and
 * reloads both dependent lists. Editors receive their subject through the Current... globals, set
 * just before a dialog is constructed, and the lists are read again from the database afterwards.
 * LoadInstructions must run before LoadThemes and LoadInstrProfessions, because it decides which
 * instruction is current.
 */
#include "pageinstructions.h"

#include "instructionstore.h"
#include "mdlinstructions.h"
#include "mdlthemes.h"

#include "data/datasetaction.h"
#include "kit/actionstatus.h"
#include "kit/appsettings.h"
#include "kit/bannerpause.h"
#include "kit/columnsizing.h"
#include "kit/handover.h"
#include "kit/mainframe.h"
#include "kit/pagebuilder.h"
#include "organizations/currentorganization.h"
#include "output/htmlreport.h"
#include "output/programmereport.h"
#include "output/themesexport.h"
#include "output/themetotals.h"
#include "structure/mdlprofessions.h"
#include "ui/datagrid.h"
#include "ui/dialogrunner.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/stringgrid.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace Orven02 {

namespace {

// Row 0 holds the titles, so data begins at row 1. Column 0 holds the database key and is hidden,
// but the handlers read it to learn which record a row stands for.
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
    // The order in which C++ evaluates these two builder calls is not fixed, so neither may use
    // controls the other creates.
    spltThemesProf = PageBuilder::splitter(Qt::Vertical, QStringLiteral("spltThemesProf"), buildThemes(),
                                           buildProfessions());
    // The inner splitter is already assigned when it is passed here as the second pane.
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
        {{"mnuAddInstruction", "Добавить инструктаж", Icons::Icon::Add, &PageInstructions::tbntNewInsClick},
         {"mnuEditInstruction", "Изменить инструктаж", Icons::Icon::Edit, &PageInstructions::tbtnEditInsClick},
         {"mnuDeleteInstruction", "Удалить инструктаж", Icons::Icon::Delete, &PageInstructions::tbtnDeleteInsClick}});
    PageBuilder::attachPopup(sgrdInstructions, pmnInstructions);
    // The edit handler works on the current row, not on the cell the signal reports.
    connect(sgrdInstructions, &StringGrid::cellDoubleClicked, this,
            Handlers::guarded(this, &PageInstructions::tbtnEditInsClick));
    // Follows the keyboard as well as the mouse. The connection is to the selection model, the
    // object whose signals the loaders block while they refill the grid.
    connect(sgrdInstructions->selectionModel(), &QItemSelectionModel::currentChanged, this,
            Handlers::guarded(this, &PageInstructions::sgrdInstructionsSelection));
    // A right click moves the selection, so that the popup menu acts on the row under the pointer.
    connect(sgrdInstructions, &StringGrid::cellMousePressed, this,
            [this](int col, int row, Qt::MouseButton button, QPoint, Qt::KeyboardModifiers modifiers) {
                selectOnRightClick(sgrdInstructions, col, row, button, modifiers);
            });

    sideInstructions = PageBuilder::listArea(QStringLiteral("sideInstructions"), header, tlbInstructions,
                                             sgrdInstructions);
    // The pane is resized by the splitter without the page itself changing size, so the page
    // watches the pane's events and reports them in eventFilter.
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

    // The hidden key column is followed by the running number, title and minutes, the same four
    // cells per row that LoadThemes collects.
    sgrdThemes = titledGrid(QStringLiteral("sgrdThemes"),
                            {QStringLiteral("ID"), QStringLiteral("№"), QStringLiteral("Наименование темы"),
                             QStringLiteral("Кол-во минут")});
    pmnThemes = PageBuilder::popupMenu<PageInstructions>(
        QStringLiteral("pmnThemes"), this,
        {{"mnuNewTheme", "Добавить тему", Icons::Icon::Add, &PageInstructions::tbntNewThemeClick},
         {"mnuEditTheme", "Изменить тему", Icons::Icon::Edit, &PageInstructions::tbtnEditThemeClick},
         {"mnuDeleteTheme", "Удалить тему", Icons::Icon::Delete, &PageInstructions::tbtnDeleteThemeClick}});
    PageBuilder::attachPopup(sgrdThemes, pmnThemes);
    connect(sgrdThemes, &StringGrid::cellDoubleClicked, this,
            Handlers::guarded(this, &PageInstructions::tbtnEditThemeClick));
    connect(sgrdThemes, &StringGrid::cellMousePressed, this,
            [this](int col, int row, Qt::MouseButton button, QPoint, Qt::KeyboardModifiers modifiers) {
                selectOnRightClick(sgrdThemes, col, row, button, modifiers);
            });

    // LoadThemes replaces this text with the sum and stores the bare number in the label's Tag
    // property for printing.
    pnlTotalDuration = named(new QLabel(QStringLiteral("  Общее время:")), "pnlTotalDuration");
    pnlTotalDuration->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont bold = pnlTotalDuration->font();
    bold.setBold(true);
    pnlTotalDuration->setFont(bold);
    pnlTotalDuration->setMinimumHeight(26);

    auto *themes = new QWidget;
    auto *layout = new QVBoxLayout(themes);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch of 1 gives spare height to the list, leaving the total line at its own height.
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
    grdInstProff = named(new DataGrid, "grdInstProff");
    // inprID has no title because it is not meant for reading: tbtnDeleteInsProfClick fetches it
    // by name to delete the right link.
    grdInstProff->setColumns({{QStringLiteral("inprID"), QString(), false},
                              {QStringLiteral("prfTitle"), QStringLiteral("Наименование профессии"), true}});
    grdInstProff->horizontalHeader()->setStretchLastSection(true);
    return PageBuilder::listArea(QStringLiteral("sideInsProf"), header, tlbInsProf, grdInstProff);
}

// Only sets the paths and loads nothing. Three datasets feed the lists, while dtsUtility carries
// the deletes and inserts, so a change does not reuse a dataset that a list has open.
void PageInstructions::setDatabase(const QString &path)
{
    dtsInstructions.setFileName(path);
    dtsThemes.setFileName(path);
    dtsInstrProff.setFileName(path);
    dtsUtility.setFileName(path);
}

bool PageInstructions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sideInstructions && event->type() == QEvent::Resize)
        emit sideInstructionsResized();
    // The resize is only observed; the event goes on to the pane as usual.
    return QWidget::eventFilter(watched, event);
}

// Yields an empty string when no data row is current, that is for row -1 and for the title row 0.
// Callers convert the key with toLongLong, which turns the empty string into 0, their sign for no
// selection.
QString PageInstructions::selectedInstructionCell(int col) const
{
    const int row = sgrdInstructions->currentRow();
    return row >= 1 ? sgrdInstructions->cell(col, row) : QString();
}

// Refills the instruction grid and selects its first row without telling the dependent lists. The
// caller has to load the topics and professions afterwards.
void PageInstructions::LoadInstructions()
{
    // The saved splitter positions are applied on each load, raised to the pane's minimum where
    // needed.
    PageBuilder::setFirstPaneSize(spltInstructions, applyMinimum(AppSetings.SplitInstructionsPosition,
                                                                 SplitterMinimum::Instructions));
    PageBuilder::setFirstPaneSize(spltThemesProf,
                                  applyMinimum(AppSetings.SplitThemesProfPosition, SplitterMinimum::Themes));
    // One flat list, row after row, beginning with the existing titles because setContents
    // replaces the whole grid.
    QVector<QString> cells{sgrdInstructions->cell(0, 0), sgrdInstructions->cell(1, 0), sgrdInstructions->cell(2, 0)};
    if (!dtsInstructions.fileName().isEmpty()) {
        openOn(dtsInstructions, InstructionStore::kInstructionsTable,
               InstructionStore::instructionListQuery(AppSetings.Organization.ID));
        int number = 0;
        for (dtsInstructions.first(); !dtsInstructions.eof(); dtsInstructions.next())
            cells << dtsInstructions.fieldByName(QStringLiteral("insID")).asString() << QString::number(++number)
                  << dtsInstructions.fieldByName(QStringLiteral("insTitle")).asString();
        dtsInstructions.close();
    }
    // Three cells make a row, titles included: two instructions give 9 cells and 3 rows, an empty
    // list gives 3 cells and 1 row.
    const int rows = int(cells.size()) / 3;
    // Without the blocker, refilling and selecting would run sgrdInstructionsSelection on a
    // half-updated state.
    const QSignalBlocker quiet(sgrdInstructions->selectionModel());
    sgrdInstructions->setContents(3, rows, cells);
    // With no instructions there is no current row, and the id below becomes 0 to match.
    sgrdInstructions->setCurrentCell(2, rows > 1 ? 1 : -1);
    CurrentInstructionID = rows > 1 ? sgrdInstructions->cell(0, 1).toLongLong() : 0;
}

// Takes its instruction from the grid's current row, not from CurrentInstructionID, so the grid
// must already have the right selection.
void PageInstructions::LoadThemes()
{
    const QString insID = selectedInstructionCell(0);
    QVector<QString> cells;
    for (int col = 0; col < 4; ++col)
        cells << sgrdThemes->cell(col, 0);
    // No instruction or no database: only the title row remains, which tbtnPrintThemeClick
    // recognizes by the row count.
    if (insID.isEmpty() || dtsThemes.fileName().isEmpty()) {
        sgrdThemes->setContents(4, 1, cells);
        return;
    }
    openOn(dtsThemes, InstructionStore::kThemesTable, InstructionStore::themesQuery(insID.toLongLong()));
    int total = 0;
    int number = 0;
    for (dtsThemes.first(); !dtsThemes.eof(); dtsThemes.next()) {
        const TSqlite3Dataset::Field duration = dtsThemes.fieldByName(QStringLiteral("thmDuration"));
        cells << dtsThemes.fieldByName(QStringLiteral("thmID")).asString() << QString::number(++number)
              << dtsThemes.fieldByName(QStringLiteral("thmTitle")).asString() << duration.asString();
        // Minutes are counted topic by topic and then added, so the total is the sum of the
        // counted values, not a conversion of the summed durations.
        total += countedMinutes(duration.value());
    }
    dtsThemes.close();
    // An instruction without topics gets one blank row. Its empty key converts to 0, so the edit
    // and delete handlers ignore it.
    if (number == 0)
        cells << QString() << QString() << QString() << QString();
    // Four cells make a row: three topics give 16 cells and 4 rows, no topics give 8 cells and 2
    // rows.
    sgrdThemes->setContents(4, int(cells.size()) / 4, cells);
    pnlTotalDuration->setProperty("Tag", total);
    pnlTotalDuration->setText(totalDurationText(total));
}

// Unlike LoadThemes this goes by CurrentInstructionID, so the id must be set before the call. The
// dataset stays open afterwards.
void PageInstructions::LoadInstrProfessions()
{
    if (AppSetings.Organization.ID == 0)
        CurrentInstructionID = 0;
    dtsInstrProff.close();
    if (CurrentInstructionID != 0 && !dtsInstrProff.fileName().isEmpty())
        openOn(dtsInstrProff, QString(), InstructionStore::professionsQuery(CurrentInstructionID));
    // Runs in both cases; without a current instruction the grid is loaded from a closed dataset.
    grdInstProff->loadFrom(dtsInstrProff);
}

// Returns true when the title is not in the list yet and false, after a warning, when it is. The
// comparison is by exact title, not by key, so two professions with the same title count as one.
bool PageInstructions::ProfessionInList(const QString &title)
{
    for (int row = 0; row < grdInstProff->rowCountLoaded(); ++row) {
        if (grdInstProff->text(row, QStringLiteral("prfTitle")) == title) {
            Messages::warning(QStringLiteral("\"%1\" уже есть в списке!").arg(title));
            return false;
        }
    }
    return true;
}

void PageInstructions::sgrdInstructionsSelection()
{
    // Set before the loads because LoadInstrProfessions depends on it. Without a data row it
    // becomes 0.
    CurrentInstructionID = selectedInstructionCell(0).toLongLong();
    LoadThemes();
    LoadInstrProfessions();
}

void PageInstructions::selectOnRightClick(StringGrid *grid, int col, int row, Qt::MouseButton button,
                                          Qt::KeyboardModifiers modifiers)
{
    // The title row and clicks with a modifier key held leave the selection as it is.
    if (button == Qt::RightButton && modifiers == Qt::NoModifier && row >= 1)
        grid->setCurrentCell(col, row);
}

void PageInstructions::tbntNewInsClick()
{
    if (!requireCurrentOrganization())
        return;
    const ActionStatus actionStatus(m_frame, QStringLiteral("Добавить инструктаж..."));
    // An id of 0 tells the editor to create a row. It also discards the current selection, so the
    // reload below is needed even when the dialog is cancelled.
    CurrentInstructionID = 0;
    {
        // The inner block destroys the editor, and its dataset with it, before the lists are read
        // again.
        TfrmInstruction editor(this);
        DialogRunner::exec(editor);
    }
    // Makes the first instruction current, not necessarily the new one; the next two calls follow
    // that choice.
    LoadInstructions();
    LoadThemes();
    LoadInstrProfessions();
}

void PageInstructions::tbtnEditInsClick()
{
    // Remembered because LoadInstructions moves the selection to the first row.
    const int row = sgrdInstructions->currentRow();
    const qint64 insID = selectedInstructionCell(0).toLongLong();
    if (insID == 0)
        return;
    const ActionStatus actionStatus(m_frame, QStringLiteral("Изменить инструктаж..."));
    CurrentInstructionID = insID;
    {
        TfrmInstruction editor(this);
        DialogRunner::exec(editor);
    }
    LoadInstructions();
    // With three instructions the grid has 4 rows, so row 3 is restored. If the list has become
    // shorter and the row no longer exists, the first row stays selected.
    if (row < sgrdInstructions->rowCount()) {
        // Restoring the row would trigger a reload by signal; it is blocked here, and the explicit
        // call below does the work once.
        const QSignalBlocker quiet(sgrdInstructions->selectionModel());
        sgrdInstructions->setCurrentCell(2, row);
    }
    // Sets CurrentInstructionID back from the first row to the restored one and loads both
    // dependent lists.
    sgrdInstructionsSelection();
}

void PageInstructions::tbtnDeleteInsClick()
{
    const qint64 insID = selectedInstructionCell(0).toLongLong();
    if (AppSetings.Organization.ID == 0 || insID == 0)
        return;
    const ActionStatus actionStatus(m_frame, QStringLiteral("Удаление инструктажа..."));
    if (Messages::question(QStringLiteral("Удалить инструктаж \"%1\"?").arg(selectedInstructionCell(2)))) {
        InstructionStore::deleteInstruction(dtsUtility, insID);
        // Must come first: it replaces the deleted id in CurrentInstructionID and in the grid's
        // selection, which the two following loads use.
        LoadInstructions();
        LoadInstrProfessions();
        LoadThemes();
    }
}

// Shared by adding and editing; a themeID of 0 means a new topic. The list is reloaded whatever
// way the dialog was closed.
void PageInstructions::openThemeEditor(const QString &status, qint64 themeID)
{
    const ActionStatus actionStatus(m_frame, status);
    // The globals are filled before the editor is constructed, since its constructor already reads
    // them.
    CurrentInstructionID = selectedInstructionCell(0).toLongLong();
    CurrentInstructionTitle = selectedInstructionCell(2);
    CurrentThemeID = themeID;
    TfrmThemes editor(this);
    DialogRunner::exec(editor);
    LoadThemes();
}

void PageInstructions::tbntNewThemeClick()
{
    // A topic needs an instruction to belong to, so nothing happens without a selected one.
    if (selectedInstructionCell(0).isEmpty() || AppSetings.Organization.ID == 0)
        return;
    openThemeEditor(QStringLiteral("Добавить тему инструктажа..."), 0);
    // Selects the last row in list order, also after a cancelled dialog. Three topics give 4 rows,
    // so row 3; with none it is the blank row 1.
    sgrdThemes->setCurrentCell(2, sgrdThemes->rowCount() - 1);
}

void PageInstructions::tbtnEditThemeClick()
{
    const int row = sgrdThemes->currentRow();
    // The blank row of an empty topic list has no key and gives 0, just like no selection.
    const qint64 themeID = row >= 1 ? sgrdThemes->cell(0, row).toLongLong() : 0;
    if (themeID == 0 || AppSetings.Organization.ID == 0)
        return;
    openThemeEditor(QStringLiteral("Изменить тему инструктажа..."), themeID);
    // The same row number is selected again after the reload, provided the list still reaches that
    // far.
    if (row < sgrdThemes->rowCount())
        sgrdThemes->setCurrentCell(2, row);
}

void PageInstructions::tbtnDeleteThemeClick()
{
    const int row = sgrdThemes->currentRow();
    const qint64 themeID = row >= 1 ? sgrdThemes->cell(0, row).toLongLong() : 0;
    if (AppSetings.Organization.ID == 0 || themeID == 0)
        return;
    // The title is read from the row before the reload replaces the grid's contents.
    if (!Messages::question(QStringLiteral("Удалить тему:\n\"%1\"?").arg(sgrdThemes->cell(2, row))))
        return;
    InstructionStore::deleteTheme(dtsUtility, themeID);
    LoadThemes();
}

void PageInstructions::tbntNewInsProfClick()
{
    if (CurrentInstructionID == 0)
        return;
    TfrmProfessions directory(this);
    DialogRunner::exec(directory);
    // The directory hands its result over in ChoiceProfession, with id 0 for no choice. The order
    // of the tests matters: the duplicate warning appears only when something was chosen.
    if (ChoiceProfession.ID == 0 || !ProfessionInList(ChoiceProfession.Title))
        return;
    InstructionStore::addProfession(dtsUtility, AppSetings.Organization.ID, CurrentInstructionID, ChoiceProfession.ID);
    LoadInstrProfessions();
}

void PageInstructions::tbtnDeleteInsProfClick()
{
    const int row = grdInstProff->currentRowIndex();
    // DataGrid rows count from 0, unlike the string grids, where row 0 is the title row.
    if (row < 0)
        return;
    if (!Messages::question(QStringLiteral("Удалить профессию: \"%1\" из списка?")
                                .arg(grdInstProff->text(row, QStringLiteral("prfTitle")))))
        return;
    // Read before the dataset is closed and the list reloaded, while the row number still means
    // this link.
    const qint64 inprID = grdInstProff->text(row, QStringLiteral("inprID")).toLongLong();
    // LoadInstrProfessions leaves this dataset open on the link table, so it is closed before
    // dtsUtility deletes from that table.
    dtsInstrProff.close();
    InstructionStore::removeProfession(dtsUtility, inprID);
    LoadInstrProfessions();
}

void PageInstructions::tbtnPrintThemeClick()
{
    // Only the title row means that no instruction is loaded. An instruction without topics has
    // its blank row, passes this test and prints with an empty topic list.
    if (sgrdThemes->rowCount() <= 1)
        return;
    ProgrammeData programme;
    programme.organization = AppSetings.Organization;
    programme.instructionTitle = selectedInstructionCell(2);
    // The topics are read afresh, in key order and with their descriptions, which the grid does
    // not hold.
    programme.topics = InstructionStore::programmeTopics(dtsThemes, selectedInstructionCell(0).toLongLong());
    // The total is the one LoadThemes last computed for the label, not a sum over the topics just
    // read.
    programme.totalMinutes = pnlTotalDuration->property("Tag").toInt();
    HtmlReport::printPieces(AppSetings.AppPath, programmePieces(AppSetings.AppPath, programme));
}

void PageInstructions::tbtnExportExcelThemeClick()
{
    // Held to the end of the handler, so it covers both the database read and the export.
    const BannerPause bannerStill;
    // An empty instruction list has nothing to export.
    bool listed = false;
    // The conversion flag tells an empty cell from a real key: an empty string fails to convert
    // and leaves the flag false.
    const qint64 insID = selectedInstructionCell(0).toLongLong(&listed);
    if (!listed)
        return;
    // Uses the same topic list as printing, so the spreadsheet and the printed programme have the
    // same order.
    ExportThemes(selectedInstructionCell(2), InstructionStore::programmeTopics(dtsThemes, insID));
}

} // namespace Orven02
