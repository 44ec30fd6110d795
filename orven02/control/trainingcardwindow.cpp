/*
 * Shows one person's training card in a dialog and prints or exports it. The constructor creates
 * the controls, then loads the card once into m_card and fills the labels and the two grids from
 * it. The state colours, the printed page and the exported sheet read the same m_card, so they
 * agree with the screen even if the database has changed since the dialog opened.
 */
#include "trainingcardwindow.h"

#include "pagecontrol.h"
#include "trainingcardreport.h"
#include "trainingcardsheet.h"

#include "kit/appsettings.h"
#include "kit/bannerpause.h"
#include "kit/handover.h"
#include "output/htmlreport.h"
#include "output/mdlexcelimport.h"
#include "system/clock.h"
#include "ui/dialogbuttons.h"
#include "ui/namedcontrol.h"
#include "ui/stringgrid.h"
#include "ui/textfit.h"

#include <QFormLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace Orven02 {

namespace {

constexpr int kTitleColWidth = 340;

QLabel *valueLabel(const char *name)
{
    auto *label = named(new QLabel, name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The captions give just the number of columns here; fill writes their texts into row 0 together
// with the data.
StringGrid *listGrid(const char *name, const QStringList &captions)
{
    auto *grid = named(new StringGrid, name);
    grid->setColCount(int(captions.size()));
    grid->setRowCount(1);
    grid->setFixedRows(1);
    grid->setRowSelect(true);
    return grid;
}

// Captions in row 0, then a row of texts per item. The first column, a
// title or a document type, gets a set width; the others show their
// captions and texts whole.
void fill(StringGrid &grid, const QStringList &captions, const QList<QStringList> &rows)
{
    // The cells go into one flat list, row after row, so each row must hold exactly as many texts
    // as there are captions. With 3 columns, column 1 of row 2 is element 2 * 3 + 1 = 7; a short
    // row would shift the cells after it.
    QVector<QString> cells(captions.begin(), captions.end());
    for (const QStringList &row : rows)
        cells.append(QVector<QString>(row.begin(), row.end()));
    grid.setContents(int(captions.size()), int(rows.size()) + 1, cells);
    // This comes before the loop below, which starts from the widths set here and can only widen
    // them, so no column gets narrower than its caption.
    TextFit::widenToCaptions(*grid.horizontalHeader());
    grid.setColWidth(0, kTitleColWidth);
    // Room for the scroll bar is counted even while it is hidden, so its appearance takes nothing
    // from the columns.
    int width = 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width() + kTitleColWidth;
    for (int col = 1; col < captions.size(); ++col) {
        for (const QStringList &row : rows)
            grid.setColWidth(col, std::max(grid.colWidth(col), grid.textColWidth(row.at(col))));
        width += grid.colWidth(col);
    }
    // Wide enough for every column: no need to scroll sideways.
    grid.setMinimumWidth(width);
}

} // namespace

// The controls must exist before FormCreate, because ShowCard writes into them.
TfrmTrainingCard::TfrmTrainingCard(QWidget *parent) : QDialog(parent)
{
    named(this, "frmTrainingCard");
    setWindowTitle(QStringLiteral("Карточка обучения сотрудника"));
    buildControls();
    FormCreate();
}

void TfrmTrainingCard::buildControls()
{
    lblPersonName = valueLabel("lblPersonName");
    lblPersonNumber = valueLabel("lblPersonNumber");
    lblProfession = valueLabel("lblProfession");
    lblDivision = valueLabel("lblDivision");
    lblOrganization = valueLabel("lblOrganization");
    QFont bold = lblPersonName->font();
    bold.setBold(true);
    lblPersonName->setFont(bold);
    auto *person = new QFormLayout;
    person->addRow(QStringLiteral("ФИО:"), lblPersonName);
    person->addRow(QStringLiteral("Табельный номер:"), lblPersonNumber);
    person->addRow(QStringLiteral("Профессия (должность):"), lblProfession);
    person->addRow(QStringLiteral("Подразделение:"), lblDivision);
    person->addRow(QStringLiteral("Организация:"), lblOrganization);

    sgrdTrainingInstructions = listGrid("sgrdTrainingInstructions", kTrainingCardColumns);
    sgrdTrainingInstructions->setMinimumHeight(260);
    const int stateCol = int(kTrainingCardColumns.size()) - 1;
    // Row 0 holds the captions, so row r shows instruction r - 1: with 3 instructions, rows 1 to 3
    // read elements 0 to 2. The function looks into m_card at each call, so it can be set before
    // the card is loaded; an empty card fails the row check and gives no colour.
    sgrdTrainingInstructions->setCellBackground([this, stateCol](int col, int row) {
        return col == stateCol && row >= 1 && row <= m_card.instructions.size()
            ? stateColour(m_card.instructions.at(row - 1).state)
            : QColor();
    });
    sgrdTrainingDocuments = listGrid("sgrdTrainingDocuments", kTrainingCardDocumentColumns);
    sgrdTrainingDocuments->setMinimumHeight(130);

    btnPrint = DialogButtons::button(this, "btnPrint", QStringLiteral("Печать"), &TfrmTrainingCard::btnPrintClick);
    btnExport = DialogButtons::button(this, "btnExport", QStringLiteral("Экспорт"), &TfrmTrainingCard::btnExportClick);
    btnClose = DialogButtons::button(this, "btnClose", QStringLiteral("Закрыть"), &QDialog::reject);

    // The labels and grids were created without a parent. Putting them into the dialog's layout
    // makes the dialog their parent, and so their owner.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(person);
    layout->addWidget(new QLabel(QStringLiteral("Инструктажи и обучение:")));
    layout->addWidget(sgrdTrainingInstructions, 2);
    layout->addWidget(new QLabel(QStringLiteral("Удостоверения:")));
    layout->addWidget(sgrdTrainingDocuments, 1);
    DialogButtons::addFooter(*this, *layout, {btnPrint, btnExport, btnClose}, nullptr);
}

void TfrmTrainingCard::FormCreate()
{
    // CurrentPersonID has to be set before the dialog is constructed, as the card is loaded just
    // this once.
    m_card = buildTrainingCard(AppSetings.DataBasePath, CurrentPersonID, PageControl::requirementRule(), Clock::now());
    ShowCard();
}

void TfrmTrainingCard::ShowCard()
{
    lblPersonName->setText(m_card.name);
    lblPersonNumber->setText(m_card.number);
    lblProfession->setText(m_card.profession);
    lblDivision->setText(m_card.division);
    lblOrganization->setText(m_card.organization);

    // The rows keep the order of m_card.instructions; the cell colours depend on that, since they
    // find the state by row number.
    QList<QStringList> instructions;
    for (const TrainingCardRow &row : m_card.instructions)
        instructions << rowTexts(row);
    fill(*sgrdTrainingInstructions, kTrainingCardColumns, instructions);

    QList<QStringList> documents;
    for (const TrainingCardDocument &document : m_card.documents)
        documents << documentTexts(document);
    fill(*sgrdTrainingDocuments, kTrainingCardDocumentColumns, documents);
}

// The card is the one loaded at opening, while the organization and the print date are taken at
// the moment of the click.
void TfrmTrainingCard::btnPrintClick()
{
    HtmlReport::printPieces(AppSetings.AppPath,
                            trainingCardPieces(AppSetings.AppPath, m_card, AppSetings.Organization, Clock::today()));
}

void TfrmTrainingCard::btnExportClick()
{
    const BannerPause bannerStill;
    // The choice comes back in the shared ExportFileName; an empty name means there is nothing to
    // write to, and the sheet is not built.
    ChooseExportFile(QStringLiteral("Параметры экспорта карточки обучения"), true,
                     QStringLiteral("Карточка обучения ") + m_card.name);
    if (ExportFileName.isEmpty())
        return;
    WriteExportFile(buildTrainingCardSheet(m_card));
}

} // namespace Orven02
