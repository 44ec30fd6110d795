/*
 * Shows a finished, read-only compliance summary in a dialog: a grid of counts, a bar chart beside
 * it and, below, the persons behind one count. The constructor builds the controls and ends in
 * FormCreate, which loads the instruction choices and draws the first view. The combo box holds
 * the chosen instruction; ShowSummary redraws grid and chart from it, and a click on a count uses
 * the same choice to find the persons. Export and print build their output afresh from the summary
 * and that choice.
 */
#include "compliancewindow.h"

#include "compliancechart.h"
#include "compliancepersons.h"
#include "compliancereport.h"
#include "compliancesheet.h"

#include "kit/appsettings.h"
#include "kit/bannerpause.h"
#include "kit/dialogopeners.h"
#include "kit/handover.h"
#include "kit/icons.h"
#include "kit/pagebuilder.h"
#include "output/htmlreport.h"
#include "output/mdlexcelimport.h"
#include "ui/handlerguard.h"
#include "ui/namedcontrol.h"
#include "ui/stringgrid.h"
#include "ui/textfit.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Orven02 {

namespace {

// A lower bound for the opening size, not a fixed size.
const QSize kDesignSize(1280, 680);
const QString kIndent = QStringLiteral("    ");
constexpr int kTitleColMaxWidth = 300; // a longer title is cut rather than the counts

} // namespace

// The summary must not be null: FormCreate already reads it before the constructor returns.
TfrmCompliance::TfrmCompliance(std::shared_ptr<const ComplianceSummary> summary, QString organizationTitle,
                               QWidget *parent)
    : QDialog(parent), m_summary(std::move(summary)), m_organizationTitle(std::move(organizationTitle))
{
    setObjectName(QStringLiteral("frmCompliance"));
    setWindowTitle(QStringLiteral("Сводка по соответствию"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    tlbCompliance = PageBuilder::toolBar(QStringLiteral("tlbCompliance"));
    tbtnExportCompliance = PageBuilder::toolButton(
        tlbCompliance, QStringLiteral("tbtnExportCompliance"), QStringLiteral("Экспорт в Excel, OpenOffice"),
        Icons::Icon::ExportSpreadsheet, this, &TfrmCompliance::tbtnExportComplianceClick);
    tbtnPrintCompliance
        = PageBuilder::toolButton(tlbCompliance, QStringLiteral("tbtnPrintCompliance"), QStringLiteral("Печать сводки"),
                                  Icons::Icon::Print, this, &TfrmCompliance::tbtnPrintComplianceClick);
    lblInstruction = named(new QLabel(QStringLiteral("Инструктаж:")), "lblInstruction");
    cmbInstruction = named(new QComboBox, "cmbInstruction");
    // The width follows the 40 characters set below, not the longest title, so a long instruction
    // title cannot widen the window.
    cmbInstruction->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbInstruction->setMinimumContentsLength(40);
    lblInstruction->setBuddy(cmbInstruction);

    sgrdCompliance = named(new StringGrid, "sgrdCompliance");
    sgrdCompliance->setFixedRows(1);
    connect(sgrdCompliance, &StringGrid::cellClicked, this,
            Handlers::guarded(this, &TfrmCompliance::sgrdComplianceClick));

    chtCompliance = named(new QChartView, "chtCompliance");
    chtCompliance->setRenderHint(QPainter::Antialiasing);
    scrChart = named(new QScrollArea, "scrChart");
    scrChart->setWidget(chtCompliance);
    // The chart grows with the pane but not below the minimum size ShowSummary gives it; under
    // that, the area scrolls.
    scrChart->setWidgetResizable(true);
    scrChart->setMinimumWidth(380);

    lblPersons
        = named(new QLabel(QStringLiteral("Выберите число в таблице, чтобы увидеть сотрудников.")), "lblPersons");
    sgrdCompliancePersons = named(new StringGrid, "sgrdCompliancePersons");
    sgrdCompliancePersons->setFixedRows(1);
    sgrdCompliancePersons->setRowSelect(true);
    connect(sgrdCompliancePersons, &StringGrid::cellDoubleClicked, this,
            Handlers::guarded(this, &TfrmCompliance::sgrdCompliancePersonsDblClick));

    btnClose = named(new QPushButton(QStringLiteral("Закрыть")), "btnClose");
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(tlbCompliance);
    top->addSpacing(12);
    top->addWidget(lblInstruction);
    top->addWidget(cmbInstruction, 1);
    top->addStretch();

    auto *overview = named(new QSplitter(Qt::Horizontal), "splCompliance");
    overview->addWidget(sgrdCompliance);
    overview->addWidget(scrChart);
    overview->setStretchFactor(0, 2);
    overview->setStretchFactor(1, 1);

    auto *personsArea = new QWidget;
    auto *personsLayout = new QVBoxLayout(personsArea);
    personsLayout->setContentsMargins(0, 0, 0, 0);
    personsLayout->addWidget(lblPersons);
    personsLayout->addWidget(sgrdCompliancePersons);

    auto *parts = named(new QSplitter(Qt::Vertical), "splCompliancePersons");
    parts->addWidget(overview);
    parts->addWidget(personsArea);
    parts->setStretchFactor(0, 3);
    parts->setStretchFactor(1, 2);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(parts, 1);
    layout->addLayout(bottom);

    // Comes last because it fills, measures and sizes the controls made above.
    FormCreate();
}

void TfrmCompliance::FormCreate()
{
    // Each item carries its instruction index as data, so equal titles stay distinct. This one,
    // added first, becomes the initial choice.
    cmbInstruction->addItem(kAllInstructionsText, ComplianceSummary::AllInstructions);
    const QVector<ControlTable::Instruction> &instructions = m_summary->table().instructions();
    for (int k = 0; k < instructions.size(); ++k)
        cmbInstruction->addItem(instructions[k].title, k);
    // Connected only after the items are in: the first item added to an empty combo box changes
    // its current index, which would run ShowSummary too early.
    connect(cmbInstruction, &QComboBox::currentIndexChanged, this,
            Handlers::guarded(this, &TfrmCompliance::cmbInstructionChange));

    const QStringList &captions = complianceCaptions();
    for (int col = 0; col < captions.size(); ++col) {
        sgrdCompliance->setColTitleBold(col, true);
        sgrdCompliance->setColTitleAlignment(col, Qt::AlignCenter);
    }
    // An empty list still sets the captions, and with them the columns that are hidden and sized
    // below.
    showPersons({});
    sgrdCompliancePersons->setColVisible(kCompliancePersonIdColumn, false);
    // Sample texts stand in for real rows, as the list is still empty. There are five, for columns
    // 0 to 4; the hidden id column 5 needs no width.
    const QStringList widthTexts{QStringLiteral("Константинопольский Константин Константинович"),
                                 QStringLiteral("Подразделение номер 10"), QStringLiteral("Профессия номер 10"),
                                 QStringLiteral("Инструктаж по охране труда номер 10"),
                                 QStringLiteral("Последнее прохождение")};
    for (int col = 0; col < widthTexts.size(); ++col)
        sgrdCompliancePersons->setColWidth(col, sgrdCompliancePersons->textColWidth(widthTexts[col]));
    // The header's style may need more room than a cell for the same text.
    TextFit::widenToCaptions(*sgrdCompliancePersons->horizontalHeader());

    // Needs the filled combo box: with no item, chosenInstruction would give 0, the first
    // instruction, instead of AllInstructions, which is -1.
    ShowSummary();
    // Resizable: the user may give the lists the whole screen.
    ensurePolished();
    // Takes the larger value in each direction: a hint of 1400 by 500 opens as 1400 by 680.
    resize(minimumSizeHint().expandedTo(kDesignSize));
}

int TfrmCompliance::chosenInstruction() const
{
    // Reads the item's data, not its position: position 0 is AllInstructions, so instruction 0
    // stands at position 1.
    return cmbInstruction->currentData().toInt();
}

// The grid and the chart for the instruction chosen; the persons list
// empties, its count no longer shown.
void TfrmCompliance::ShowSummary()
{
    const int instruction = chosenInstruction();
    const QStringList &captions = complianceCaptions();
    const QVector<ComplianceRow> &rows = m_summary->rows();
    // The cells run row after row with the captions first, so grid row r shows summary row r - 1.
    QVector<QString> cells(captions.begin(), captions.end());
    for (int row = 0; row < rows.size(); ++row) {
        QStringList texts = complianceRowTexts(*m_summary, row, instruction);
        // The indent is part of the cell's text, four spaces per level: depth 2 gives eight. The
        // organization and the top-level divisions, both depth 0, get none.
        texts.first().prepend(kIndent.repeated(rows[row].depth));
        cells.append(QVector<QString>(texts.begin(), texts.end()));
    }
    sgrdCompliance->setContents(int(captions.size()), int(rows.size()) + 1, std::move(cells));
    // Measured on the grid's own cells, so the indentation counts towards the width.
    int titleWidth = sgrdCompliance->textColWidth(captions.first());
    for (int row = 1; row < sgrdCompliance->rowCount(); ++row)
        titleWidth = std::max(titleWidth, sgrdCompliance->textColWidth(sgrdCompliance->cell(0, row)));
    // A widest title of 420 pixels gives a column of 300. The caption step in the loop below may
    // still widen it.
    sgrdCompliance->setColWidth(0, std::min(titleWidth, kTitleColMaxWidth));
    // A count column as wide as its widest number: a large organization's
    // totals run to six digits and more.
    for (int col = 0; col < captions.size(); ++col) {
        // Column 0 already has its width and takes only the caption step; the share column is
        // measured like the counts.
        if (col > 0) {
            // Five digits are the least width, so small counts do not make a cramped column.
            int width = sgrdCompliance->textColWidth(QStringLiteral("00000"));
            for (int row = 1; row < sgrdCompliance->rowCount(); ++row)
                width = std::max(width, sgrdCompliance->textColWidth(sgrdCompliance->cell(col, row)));
            sgrdCompliance->setColWidth(col, width);
        }
        TextFit::widenToCaption(*sgrdCompliance->horizontalHeader(), col);
    }

    // The view takes ownership of the new chart and gives up the old one, so the old one must be
    // deleted here, and only after the swap. On the first call it is the empty chart the view was
    // created with.
    QChart *previous = chtCompliance->chart();
    QChart *chart = complianceChart(*m_summary, instruction);
    chtCompliance->setChart(chart);
    delete previous;
    // The pane scrolls where the window leaves the chart less room.
    chtCompliance->setMinimumSize(complianceChartSize(*m_summary, chart->axes(Qt::Vertical).first()->labelsFont()));

    showPersons({});
    lblPersons->setText(QStringLiteral("Выберите число в таблице, чтобы увидеть сотрудников."));
}

void TfrmCompliance::showPersons(const QVector<ComplianceCell> &cells)
{
    // One row more than the cells, for the captions; without cells the list is that single row.
    sgrdCompliancePersons->setContents(int(compliancePersonCaptions().size()), int(cells.size()) + 1,
                                       compliancePersonCells(m_summary->table(), cells));
}

void TfrmCompliance::cmbInstructionChange()
{
    ShowSummary();
}

void TfrmCompliance::sgrdComplianceClick(int col, int row)
{
    // The division and share columns have no kind, and row 0 holds the captions, so clicks there
    // leave the persons list as it is.
    const std::optional<ComplianceKind> kind = complianceKindOfColumn(col);
    if (!kind || row < 1)
        return;
    // Grid row 1 is summary row 0, the organization.
    const int summaryRow = row - 1;
    const QVector<ComplianceCell> cells = m_summary->cells(summaryRow, chosenInstruction(), *kind);
    showPersons(cells);
    // The title comes from the summary, not from the grid cell, which would bring its indentation
    // along.
    lblPersons->setText(QStringLiteral("%1 — %2: %3")
                            .arg(m_summary->rows().at(summaryRow).title, complianceCaptions().at(col))
                            .arg(cells.size()));
}

void TfrmCompliance::sgrdCompliancePersonsDblClick()
{
    const int row = sgrdCompliancePersons->currentRow();
    // Row 0 is the captions, and a negative row means that nothing is current.
    if (row < 1)
        return;
    // Must be set before the card is opened: the call below passes only the kind of dialog and its
    // parent, not the person. The id is read back from the text of the hidden column.
    CurrentPersonID = sgrdCompliancePersons->cell(kCompliancePersonIdColumn, row).toLongLong();
    DialogOpeners::show(SharedDialog::PersonCard, this);
}

void TfrmCompliance::tbtnExportComplianceClick()
{
    // Lives until the function returns, so it covers both the file choice and the writing, and
    // also ends on the early return.
    const BannerPause bannerStill;
    ChooseExportFile(QStringLiteral("Параметры экспорта сводки по соответствию"), true,
                     QStringLiteral("Сводка по соответствию"));
    // The choice comes back through ExportFileName, not as a return value; while it is empty no
    // sheet is built.
    if (ExportFileName.isEmpty())
        return;
    WriteExportFile(buildComplianceSheet(*m_summary, chosenInstruction()));
}

void TfrmCompliance::tbtnPrintComplianceClick()
{
    // The pieces are made before printPieces is entered, so an AppError over an unreadable
    // template leaves before any printing starts.
    HtmlReport::printPieces(AppSetings.AppPath,
                            compliancePieces(AppSetings.AppPath, *m_summary, chosenInstruction(), m_organizationTitle));
}

} // namespace Orven02
