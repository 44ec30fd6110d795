#include "mdlchoicedivision.h"

#include "divisions.h"

#include "data/datasetaction.h"
#include "kit/appsettings.h"
#include "kit/handover.h"
#include "ui/datagrid.h"
#include "ui/enterkey.h"
#include "ui/handlerguard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace Orven02 {

TfrmChoiceDivision::TfrmChoiceDivision(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChoiceDivision"));
    setWindowTitle(QStringLiteral("Выбор подразделения"));

    grdDivisions = new DataGrid;
    grdDivisions->setObjectName(QStringLiteral("grdDivisions"));
    grdDivisions->setColumns({{QStringLiteral("divID"), QString(), false},
                              {.field = QStringLiteral("divTitle"),
                               .title = QStringLiteral("Наименование подразделения"),
                               .boldTitle = true}});
    grdDivisions->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grdDivisions->horizontalHeader()->setStretchLastSection(true);
    grdDivisions->setMinimumSize(400, 320);
    btnOk = new QPushButton(QStringLiteral("OK"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnClose = new QPushButton(QStringLiteral("Закрыть"));
    btnClose->setObjectName(QStringLiteral("btnClose"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdDivisions, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    EnterKey::pressesButton(*this, btnOk);

    connect(grdDivisions, &DataGrid::rowDoubleClicked, this, Handlers::guarded(this, &TfrmChoiceDivision::btnOkClick));
    connect(btnOk, &QPushButton::clicked, this, Handlers::guarded(this, &TfrmChoiceDivision::btnOkClick));
    connect(btnClose, &QPushButton::clicked, this, Handlers::guarded(this, &QDialog::reject));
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
    ChoiceDivisionID = grdDivisions->currentText(QStringLiteral("divID")).toLongLong();
    ChoiceDivisionTitle = grdDivisions->currentText(QStringLiteral("divTitle"));
    accept();
}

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
