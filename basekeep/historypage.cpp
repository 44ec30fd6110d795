/*
 * Reads a file of past training passes, shows how each row matches the chosen organization, and
 * writes the rows on request. Choosing a file fills m_rows and m_file; showMatches then derives
 * m_matches from them and redraws the grid, and it runs again on a change of organization and
 * after an import. m_rows, m_matches and the grid rows below the caption row run in parallel by
 * index, so they have to be renewed together. The import button checks m_matches first, but
 * importHistory matches the rows afresh before writing.
 */
#include "historypage.h"

#include "importprogressdisplay.h"
#include "organizationbox.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/stringgrid.h"
#include "ui/textfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace BaseKeep {

namespace {

const QString kFileFilter = QStringLiteral("Файлы Excel (xls, xlsx), файлы CSV (csv) (*.xls *.xlsx *.csv)");
const QColor kErrorRowColor(255, 205, 205);

// The row's number, the file's seven columns, then what the row matched.
QStringList previewCaptions()
{
    return QStringList{QStringLiteral("Строка")} + historyCaptions()
        + QStringList{QStringLiteral("Сотрудник в базе"), QStringLiteral("Инструктаж в базе"),
                      QStringLiteral("Состояние")};
}

QString quoted(const QStringList &captions)
{
    QStringList texts;
    for (const QString &caption : captions)
        texts << QStringLiteral("«%1»").arg(caption);
    return texts.join(QStringLiteral(", "));
}

// Which columns the file's first row must name, and which it may.
QString captionsHint()
{
    const QStringList required = requiredHistoryCaptions();
    // The optional captions are what is left of the full list, in its order, once the required
    // ones are removed by exact text, so a required caption spelled differently from
    // historyCaptions() would be listed twice.
    QStringList optional = historyCaptions();
    for (const QString &caption : required)
        optional.removeOne(caption);
    return QStringLiteral("В первой строке файла — названия столбцов, в любом порядке: обязательны %1; "
                          "по желанию %2. Даты — в виде дд.мм.гггг.")
        .arg(quoted(required), quoted(optional));
}

// Builds the grid's cells as one flat list, row after row, captions first. Each row has to add
// exactly as many cells as previewCaptions() names, 1 + 7 + 3 = 11, in the same order; one missing
// would shift everything after it. For two rows the list holds 33 cells. matches needs an entry
// for each row, since both are read at the same index.
QVector<QString> previewCells(const HistoryRows &rows, const HistoryMatches &matches)
{
    QVector<QString> cells;
    cells << previewCaptions();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const HistoryRow &row = rows.at(i);
        const HistoryMatch &match = matches.at(i);
        cells << QString::number(row.line) << row.tblNum << row.fullName << row.instruction << row.date << row.result
              << row.protocolNumber << row.protocolDate << match.personName << match.instructionTitle
              << statusText(match.status);
    }
    return cells;
}

} // namespace

HistoryPage::HistoryPage(const QString &databaseFile, ProcessDisplay &process, QWidget *parent)
    : QWidget(parent), m_databaseFile(databaseFile), m_process(process)
{
    setObjectName(QStringLiteral("tshHistory"));
    // The controls have to exist before the connections below, which use their pointers.
    createControls();
    connect(btnSelectHistoryFile, &QToolButton::clicked, this,
            Handlers::guarded(this, &HistoryPage::btnSelectHistoryFileClick));
    connect(cmbHistoryOrganization, &QComboBox::currentIndexChanged, this,
            Handlers::guarded(this, &HistoryPage::cmbHistoryOrganizationChange));
    connect(btnImportHistory, &QPushButton::clicked, this,
            Handlers::guarded(this, &HistoryPage::btnImportHistoryClick));
}

void HistoryPage::createControls()
{
    lblHistoryOrganization
        = named(new QLabel(QStringLiteral("Выберите организацию для добавления данных:")), "lblHistoryOrganization");
    cmbHistoryOrganization = named(new QComboBox, "cmbHistoryOrganization");
    lblHistoryFile = named(new QLabel(QStringLiteral("Выберите файл истории обучения:")), "lblHistoryFile");
    txtHistoryFile = named(new QLineEdit, "txtHistoryFile");
    txtHistoryFile->setReadOnly(true);
    btnSelectHistoryFile = named(new QToolButton, "btnSelectHistoryFile");
    btnSelectHistoryFile->setText(QStringLiteral("..."));
    btnSelectHistoryFile->setToolTip(QStringLiteral("Выбрать файл"));
    lblHistoryCaptions = named(new QLabel(captionsHint()), "lblHistoryCaptions");
    lblHistoryCaptions->setWordWrap(true);
    chkSkipErrors = named(new QCheckBox(QStringLiteral("Пропустить строки с ошибками")), "chkSkipErrors");
    btnImportHistory = named(new QPushButton(QStringLiteral("Импортировать")), "btnImportHistory");

    auto *top = new QGridLayout;
    top->addWidget(lblHistoryOrganization, 0, 0);
    top->addWidget(cmbHistoryOrganization, 0, 1, 1, 2);
    top->addWidget(lblHistoryFile, 1, 0);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(txtHistoryFile, 1);
    fileRow->addWidget(btnSelectHistoryFile);
    top->addLayout(fileRow, 1, 1, 1, 2);
    top->addWidget(lblHistoryCaptions, 2, 0, 1, 3);
    top->addWidget(chkSkipErrors, 3, 0, 1, 2);
    top->addWidget(btnImportHistory, 3, 2);

    grdHistory = named(new StringGrid, "grdHistory");
    grdHistory->setFixedRows(1);
    grdHistory->setRowSelect(true);
    // Only the caption row, so the grid shows its columns before a file is chosen; the loop below
    // relies on the column count set here.
    grdHistory->setContents(int(previewCaptions().size()), 1, previewCaptions());
    for (int col = 0; col < grdHistory->colCount(); ++col)
        grdHistory->setColTitleBold(col, true);
    TextFit::widenToCaptions(*grdHistory->horizontalHeader());
    grdHistory->gridModel()->setCellTextTips(true);
    // Reads m_matches at each call instead of a copy, so new matches need no new callback. Grid
    // row 3 is m_matches index 2; the caption row gives -1, and the bounds test turns away that
    // and rows without a match entry.
    grdHistory->setCellBackground([this](int, int row) {
        const qsizetype index = row - 1;
        const bool failed
            = index >= 0 && index < m_matches.size() && m_matches.at(index).status != HistoryStatus::Matched;
        return failed ? kErrorRowColor : QColor();
    });

    // The controls were made without a parent; installing this layout on the page makes them its
    // children, so the page deletes them.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdHistory, 1);
}

void HistoryPage::FillOrganizations()
{
    fillOrganizationBox(*cmbHistoryOrganization, m_databaseFile);
}

void HistoryPage::btnSelectHistoryFileClick()
{
    const QString chosen = Messages::openFileName(QStringLiteral("Выбрать файл"), kFileFilter);
    if (chosen.isEmpty())
        return;
    // Read completely before the page changes: a file that fails keeps what was shown.
    m_rows = readHistoryFile(chosen);
    m_file = chosen;
    txtHistoryFile->setText(QDir::toNativeSeparators(chosen));
    showMatches();
}

void HistoryPage::cmbHistoryOrganizationChange()
{
    // Filling the box also changes its current index, possibly before a file was read; then there
    // is nothing to match.
    if (!m_file.isEmpty())
        showMatches();
}

void HistoryPage::showMatches()
{
    // Without an organization (key 0) nothing matches.
    m_matches = matchHistory(m_databaseFile, cmbHistoryOrganization->currentData().toLongLong(), m_rows);
    grdHistory->setContents(int(previewCaptions().size()), int(m_rows.size()) + 1, previewCells(m_rows, m_matches));
    TextFit::fitColumnsToCells(*grdHistory);
}

void HistoryPage::btnImportHistoryClick()
{
    if (m_rows.isEmpty()) {
        Messages::warning(QStringLiteral("Нет данных для импорта!"));
        return;
    }
    if (cmbHistoryOrganization->currentIndex() < 0) {
        Messages::warning(QStringLiteral("Не выбрана организация для импорта!"));
        return;
    }
    // This count comes from the matches on screen. Should the database have changed since,
    // importHistory still throws on a row with an error when skipping is off.
    const int errors = errorCount(m_matches);
    if (errors > 0 && !chkSkipErrors->isChecked()) {
        Messages::warning(QStringLiteral("Строк с ошибками: %1. Импорт не выполнен.\r\n"
                                         "Исправьте файл или отметьте \"Пропустить строки с ошибками\".")
                              .arg(errors));
        return;
    }
    HistoryImportCounts counts;
    {
        // The inner block ends the display's life before the refresh and the summary message, so
        // the bar is not left showing behind the message; after an exception it goes too.
        const ImportProgressDisplay display(m_process);
        counts = importHistory(m_databaseFile, cmbHistoryOrganization->currentData().toLongLong(), m_rows,
                               chkSkipErrors->isChecked(), display.progress());
    }
    showMatches();
    Messages::plain(summary(counts));
}

QString HistoryPage::summary(const HistoryImportCounts &counts) const
{
    const QString lineBreak = QStringLiteral("\r\n");
    return QStringLiteral("Импорт истории обучения завершен!") + lineBreak
        + QStringLiteral("Файл: %1").arg(QDir::toNativeSeparators(m_file)) + lineBreak
        + QStringLiteral("Добавлено протоколов: %1").arg(counts.protocolsAdded) + lineBreak
        + QStringLiteral("Добавлено записей: %1").arg(counts.rowsAdded) + lineBreak
        + QStringLiteral("Уже были в базе: %1").arg(counts.rowsAlreadyThere) + lineBreak
        + QStringLiteral("Пропущено строк с ошибками: %1").arg(counts.rowsSkipped);
}

} // namespace BaseKeep
