/*
 * Builds a dialog around a read-only table: the contents become one flat run of cells for the
 * grid, then the buttons are chosen by whether there is a caption for going on. The window's size
 * is settled last, because its minimum depends on the controls already laid out.
 */
#include "listwindow.h"

#include "dialogbuttons.h"
#include "dialogsize.h"
#include "messages.h"
#include "namedcontrol.h"
#include "rowcopy.h"
#include "stringgrid.h"
#include "textfit.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Room for a few hundred characters a row and a screenful of rows, within
// a 1366×768 screen.
constexpr QSize kDesignSize(900, 520);

// The titles go in as grid row 0, followed by the rows. With 3 columns and 2 rows that is 3 + 6 =
// 9 cells in a grid of 3 by 3.
void fill(StringGrid &grid, const ListContents &contents)
{
    const int cols = int(contents.columns.size());
    QVector<QString> cells(contents.columns.begin(), contents.columns.end());
    // value() gives an empty text where a row is too short, and cells beyond the columns are
    // dropped, so the cell count always matches the grid.
    for (const QStringList &row : contents.rows)
        for (int col = 0; col < cols; ++col)
            cells << row.value(col);
    grid.setFixedRows(1);
    grid.setContents(cols, int(contents.rows.size()) + 1, cells);
    TextFit::fitColumnsToCells(grid);
    grid.horizontalHeader()->setStretchLastSection(true);
}

} // namespace

ListWindow::ListWindow(const ListContents &contents, const QString &goOnCaption, const QString &closeCaption,
                       QWidget *parent)
    : QDialog(parent)
{
    named(this, "frmList");
    setWindowTitle(Messages::title());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    lblSummary = named(new QLabel(contents.summary), "lblSummary");
    lblSummary->setWordWrap(true);
    sgrdList = named(new StringGrid, "sgrdList");
    sgrdList->setRowSelect(true);
    sgrdList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fill(*sgrdList, contents);
    RowCopy::install(sgrdList);

    // Without a caption btnGoOn stays nullptr, which the footer below tests.
    if (!goOnCaption.isEmpty())
        btnGoOn = DialogButtons::button(this, "btnGoOn", goOnCaption, &QDialog::accept);
    btnClose = DialogButtons::button(this, "btnClose", closeCaption, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary);
    layout->addWidget(sgrdList, 1);
    if (btnGoOn)
        DialogButtons::addFooter(*this, *layout, {btnGoOn, btnClose}, btnGoOn);
    else
        DialogButtons::addFooter(*this, *layout, {btnClose}, btnClose);
    DialogSize::openAtLeast(*this, kDesignSize);
}
