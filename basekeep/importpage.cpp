/*
 * Fills an editable grid with a staff list from a workbook or a CSV file and imports what the grid
 * holds into the chosen organization. Both readers end in showPersons, which replaces the grid's
 * rows and notes their file. From then on the grid is the page's only copy of the list: the check
 * for empty cells, the search for persons already present and the import each read it anew, so
 * edits made by hand count. The import button goes through its checks and questions in turn, and
 * any of them can stop it before importStaff runs.
 */
#include "importpage.h"

#include "data/apperror.h"
#include "importprogressdisplay.h"
#include "organizationbox.h"
#include "processdisplay.h"
#include "repeatquestion.h"
#include "staffcheck.h"
#include "staffgrid.h"
#include "staffimport.h"
#include "ui/gridcelledit.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/stringgrid.h"
#include "ui/textfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace BaseKeep {

namespace {

const QString kImportFileFilter = QStringLiteral("Файлы Excel (xls, xlsx), файлы CSV (csv) (*.xls *.xlsx *.csv)");
// One width per staff column. The array is sized by StaffCheck::kColumns, so extra entries do not
// compile, while missing ones silently become 0.
constexpr int kColumnWidths[StaffCheck::kColumns] = {75, 110, 90, 110, 150, 150, 75, 100, 90, 100};

} // namespace

ImportPage::ImportPage(const QString &databaseFile, ProcessDisplay &process, QWidget *parent)
    : QWidget(parent), m_databaseFile(databaseFile), m_process(process)
{
    setObjectName(QStringLiteral("tshImport"));
    createControls();
    connect(btnSelectFile, &QToolButton::clicked, this, Handlers::guarded(this, &ImportPage::btnSelectFileClick));
    connect(btnImport, &QPushButton::clicked, this, Handlers::guarded(this, &ImportPage::btnImportClick));
}

void ImportPage::createControls()
{
    lblChoiceOrg = named(new QLabel(QStringLiteral("Выберите организацию для добавления данных:")), "lblChoiceOrg");
    cmbOrganization = named(new QComboBox, "cmbOrganization");
    lblChoiceOrg1 = named(new QLabel(QStringLiteral("Выберите файл  для импорта данных:")), "lblChoiceOrg1");
    txtPathFileExcel = named(new QLineEdit, "txtPathFileExcel");
    btnSelectFile = named(new QToolButton, "btnSelectFile");
    btnSelectFile->setText(QStringLiteral("..."));
    btnSelectFile->setToolTip(QStringLiteral("Выбрать файл"));
    lblPrefix = named(new QLabel(QStringLiteral("Префикс табельного номера:")), "lblPrefix");
    txtPrefix = named(new QLineEdit, "txtPrefix");
    lblPrefix1 = named(
        new QLabel(QStringLiteral("(данный префикс будет добавлен в табельный номер, например Excel_1, Excel_2,...)")),
        "lblPrefix1");
    chkAddDefaultInstructions =
        named(new QCheckBox(QStringLiteral("Добавить в базу инструктажи по умолчанию")), "chkAddDefaultInstructions");
    chkAddDefaultInstructions->setChecked(true);
    btnImport = named(new QPushButton(QStringLiteral("Импорт данных")), "btnImport");

    pnlImportTop = named(new QWidget, "pnlImportTop");
    auto *top = new QGridLayout(pnlImportTop);
    top->addWidget(lblChoiceOrg, 0, 0);
    top->addWidget(cmbOrganization, 0, 1, 1, 2);
    top->addWidget(lblChoiceOrg1, 1, 0);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(txtPathFileExcel, 1);
    fileRow->addWidget(btnSelectFile);
    top->addLayout(fileRow, 1, 1, 1, 2);
    top->addWidget(lblPrefix, 2, 0);
    top->addWidget(txtPrefix, 2, 1);
    top->addWidget(lblPrefix1, 3, 0, 1, 3);
    top->addWidget(chkAddDefaultInstructions, 4, 0, 1, 2);
    top->addWidget(btnImport, 4, 2);

    StringGrid1 = named(new StringGrid, "StringGrid1");
    StringGrid1->setFixedRows(1);
    StaffGrid::fill(*StringGrid1->gridModel(), {});
    for (int col = 0; col < StaffCheck::kColumns; ++col) {
        StringGrid1->setColWidth(col, kColumnWidths[col]);
        StringGrid1->setColTitleBold(col, true);
        StringGrid1->setColTitleAlignment(col, Qt::AlignCenter);
    }
    TextFit::widenToCaptions(*StringGrid1->horizontalHeader());
    StringGrid1->gridModel()->setCellTextTips(true);
    QList<int> allColumns;
    for (int col = 0; col < StaffCheck::kColumns; ++col)
        allColumns << col;
    // Kept in a member because HasEmptyCells must commit a cell still being edited before the grid
    // is read.
    m_cellEditing = new GridCellEditing(StringGrid1, allColumns, [](int) { return QStringList(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlImportTop);
    layout->addWidget(StringGrid1, 1);
}

void ImportPage::FillOrganizations()
{
    fillOrganizationBox(*cmbOrganization, m_databaseFile);
}

void ImportPage::btnSelectFileClick()
{
    // A cancelled dialog does not end the method: the path already in the box, which can also be
    // typed by hand, is read instead.
    const QString chosen = Messages::openFileName(QStringLiteral("Выбрать файл"), kImportFileFilter);
    if (!chosen.isEmpty())
        txtPathFileExcel->setText(chosen);
    const QString path = txtPathFileExcel->text();
    // Empty for a path of no known kind; then both tests below fail and the grid stays as it was.
    const std::optional<StaffFileKind> kind = staffFileKind(path);
    if (kind == StaffFileKind::Csv)
        ReadCSVFile(path);
    else if (kind)
        ReadSpreadsheetFile(path, *kind);
}

void ImportPage::ReadSpreadsheetFile(const QString &path, StaffFileKind kind)
{
    if (!QFileInfo::exists(path)) {
        Messages::error(QStringLiteral("Файл \"%1\" не найден!").arg(path));
        return;
    }
    // Read completely before the grid changes: a file that fails keeps the grid as it was.
    if (const std::optional<StaffRows> persons = readStaffWorkbook(path, kind))
        showPersons(*persons, path);
}

void ImportPage::ReadCSVFile(const QString &path)
{
    m_process.ShowProcess(QStringLiteral("Чтение файла..."), true);
    // No repainting while the rows are replaced and the columns refitted. The catch below lets the
    // method go on after an AppError, to the lines that hide the process display and turn painting
    // on again.
    StringGrid1->setUpdatesEnabled(false);
    try {
        // The file is read in full before showPersons is entered, so an AppError from reading
        // leaves the grid and m_gridFile alone. The prefix is taken from its box now; changing it
        // later does not alter rows already shown.
        showPersons(readStaffCsv(path, txtPrefix->text()), path);
    } catch (const AppError &) {
        Messages::error(QStringLiteral("Ошибка чтения файла!"));
    }
    m_process.ShowProcess(QString(), false);
    StringGrid1->setUpdatesEnabled(true);
    Messages::plain(QStringLiteral("Чтение файла завершено!"));
}

void ImportPage::showPersons(const StaffRows &persons, const QString &file)
{
    StaffGrid::fill(*StringGrid1->gridModel(), persons);
    TextFit::fitColumnsToCells(*StringGrid1);
    // Stored once the rows are in place; the final message names this file, as the path box may
    // have been changed since.
    m_gridFile = file;
}

void ImportPage::btnImportClick()
{
    if (StringGrid1->rowCount() <= 1) {
        Messages::warning(QStringLiteral("Нет данных для импорта!"));
        return;
    }
    if (cmbOrganization->currentIndex() < 0) {
        Messages::warning(QStringLiteral("Не выбрана организация для импорта!"));
        return;
    }
    // The order matters: HasEmptyCells first commits an open cell edit, so the later reads of the
    // grid see the finished text, and the question is not asked while required cells are empty.
    if (HasEmptyCells() || !Messages::question(importQuestion()))
        return;
    const qint64 organizationId = cmbOrganization->currentData().toLongLong();
    // Finds which persons of the grid, and which default instructions, the organization already
    // has, and lets the user decide about them. An empty result means the user cancelled, and
    // nothing is imported.
    const std::optional<RepeatedRows> repeated = askAboutRepeats(
        presentInOrganization(m_databaseFile, organizationId, StaffGrid::persons(*StringGrid1->gridModel())),
        cmbOrganization->currentText(), chkAddDefaultInstructions->isChecked());
    if (!repeated)
        return;
    const int imported = runImport(organizationId, *repeated);
    Messages::plain(QStringLiteral("Импорт завершен!\r\nФайл: %1\r\nИмпортировано сотрудников: %2")
                        .arg(QDir::toNativeSeparators(m_gridFile), QString::number(imported)));
}

bool ImportPage::HasEmptyCells()
{
    m_cellEditing->commitEditing();
    // The points are grid coordinates, x the column and y the row with the caption row counted,
    // since they go to setCurrentCell unchanged.
    const QList<QPoint> empty = StaffCheck::emptyRequiredCells(StaffGrid::persons(*StringGrid1->gridModel()));
    if (empty.isEmpty())
        return false;
    StringGrid1->setCurrentCell(empty.first().x(), empty.first().y());
    StringGrid1->scrollTo(StringGrid1->currentIndex());
    Messages::error(StaffCheck::emptyCellsMessage(empty));
    return true;
}

QString ImportPage::importQuestion() const
{
    const QString lineBreak = QStringLiteral("\r\n");
    QString text = QStringLiteral("Импорт данных по следующим параметрам:") + lineBreak
                   + QStringLiteral("Организация: \"%1\"").arg(cmbOrganization->currentText()) + lineBreak
                   + QStringLiteral("Количество записей: %1").arg(StringGrid1->rowCount() - 1) + lineBreak;
    if (chkAddDefaultInstructions->isChecked())
        text += QStringLiteral("Выбрана опция \"Добавить в базу инструктажи по умолчанию\"") + lineBreak;
    return text + QStringLiteral("Продолжить?");
}

int ImportPage::runImport(qint64 organizationId, const RepeatedRows &repeated)
{
    // Has to outlive importStaff, which is handed the ImportProgress it holds; its destructor
    // hides the process display also when the import throws.
    const ImportProgressDisplay display(m_process);
    return importStaff(m_databaseFile, organizationId, StaffGrid::persons(*StringGrid1->gridModel()),
                       chkAddDefaultInstructions->isChecked(), display.progress(), repeated);
}

} // namespace BaseKeep
