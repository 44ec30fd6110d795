/*
 * Lets the user pick one division from a list and hands the pick back through ChoiceDivisionID and
 * ChoiceDivisionTitle, which live outside the dialog. The constructor builds the grid and buttons
 * and loads the list at once, so the dialog is filled before it is shown. Accepting copies the
 * current row into the two variables, and done() wipes them for any other result. A caller
 * therefore reads them after the dialog has ended and takes ID 0 as no choice.
 */
#include "mdlchoicedivision.h"

#include "divisions.h"

#include "data/datasetaction.h"
#include "kit/appsettings.h"
#include "kit/handover.h"
#include "ui/datagrid.h"
#include "ui/dialogbuttons.h"
#include "ui/handlerguard.h"
#include "ui/namedcontrol.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace Orven02 {

TfrmChoiceDivision::TfrmChoiceDivision(QWidget *parent)
    : QDialog(parent)
{
    named(this, "frmChoiceDivision");
    setWindowTitle(QStringLiteral("Выбор подразделения"));

    grdDivisions = named(new DataGrid, "grdDivisions");
    // divID has no caption; it is loaded so that btnOkClick can read the key of the current row by
    // field name.
    grdDivisions->setColumns({{QStringLiteral("divID"), QString(), false},
                              {.field = QStringLiteral("divTitle"),
                               .title = QStringLiteral("Наименование подразделения"),
                               .boldTitle = true}});
    grdDivisions->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grdDivisions->horizontalHeader()->setStretchLastSection(true);
    grdDivisions->setMinimumSize(400, 320);
    btnOk = DialogButtons::button(this, "btnOk", QStringLiteral("OK"), &TfrmChoiceDivision::btnOkClick);
    btnClose = DialogButtons::button(this, "btnClose", QStringLiteral("Закрыть"), &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdDivisions, 1);
    DialogButtons::addFooter(*this, *layout, {btnOk, btnClose}, btnOk);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(grdDivisions, &DataGrid::rowDoubleClicked, this, Handlers::guarded(this, &TfrmChoiceDivision::btnOkClick));
    // Comes last because it loads rows into the grid, which must already have its columns.
    FormCreate();
}

void TfrmChoiceDivision::FormCreate()
{
    // Listed flat: the edited division and its sub-divisions too.
    dtsChoiceDivision.setFileName(AppSetings.DataBasePath);
    openOn(dtsChoiceDivision, Divisions::kTable, Divisions::divisionListQuery(AppSetings.Organization.ID));
    grdDivisions->loadFrom(dtsChoiceDivision);
}

void TfrmChoiceDivision::btnOkClick()
{
    // toLongLong() turns an empty text into 0, so accepting without a key still reads as no
    // choice. Both variables are set before accept(), which runs done().
    ChoiceDivisionID = grdDivisions->currentText(QStringLiteral("divID")).toLongLong();
    ChoiceDivisionTitle = grdDivisions->currentText(QStringLiteral("divTitle"));
    accept();
}

// accept(), reject() and the window's close box all end here, so the reset covers each way out.
void TfrmChoiceDivision::done(int result)
{
    if (result != QDialog::Accepted) {
        ChoiceDivisionID = 0;
        ChoiceDivisionTitle.clear();
    }
    dtsChoiceDivision.close();
    QDialog::done(result);
}

} // namespace Orven02
