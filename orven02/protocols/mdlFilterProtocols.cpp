/*
 * Lets the user narrow the protocol list by date, instruction, division and status. FormCreate
 * fills the lists, shows the stored ProtocolFilter and then brings the controls into line with the
 * check boxes. OK gathers the controls into a TFilterProtocol, checks it and derives the query
 * tail and the on flag from it. ProtocolFilter lives outside the dialog, so the next one opens
 * with the stored criteria, while ProtocolWhere and ProtocolFilterOn are members to be read from
 * the dialog itself.
 */
#include "mdlFilterProtocols.h"

#include "choicelist.h"
#include "protocolfilter.h"
#include "protocolrules.h"

#include "kit/appsettings.h"
#include "ui/datebox.h"
#include "ui/dialogbuttons.h"
#include "ui/dialogsize.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/toolwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Orven02 {

namespace {

// Key 0 means no selection in a ChoiceList, so it becomes an empty text rather than "0"; 15
// becomes "15".
QString idText(qint64 id)
{
    return id == 0 ? QString() : QString::number(id);
}

} // namespace

TfrmFilterProtocol::TfrmFilterProtocol(QWidget *parent)
    : QDialog(parent)
{
    named(this, "frmFilterProtocol");
    setWindowTitle(QStringLiteral("  Настройка фильтра протоколов"));
    makeToolWindow(this);
    buildControls();
    // One handler serves the four boxes. clicked comes from the user's clicks and not from
    // setChecked, so ShowFilter does not set it off and FormCreate has to call
    // UpdateFilterControls itself.
    for (QCheckBox *check : {chkDate, chkInstructions, chkDivisions, chkStatus})
        connect(check, &QCheckBox::clicked, this, Handlers::guarded(this, &TfrmFilterProtocol::chkDateClick));
    FormCreate();
}

void TfrmFilterProtocol::buildControls()
{
    chkDate = named(new QCheckBox(QStringLiteral("По дате протокола")), "chkDate");
    lblDate1 = named(new QLabel(QStringLiteral("Начальная дата:")), "lblDate1");
    dteStartDate = named(new DateBox, "dteStartDate");
    lblDate2 = named(new QLabel(QStringLiteral("Конечная дата:")), "lblDate2");
    dteEndDate = named(new DateBox, "dteEndDate");
    chkInstructions = named(new QCheckBox(QStringLiteral("По инструктажу (программе обучения)")), "chkInstructions");
    cmbInstructions = named(new QComboBox, "cmbInstructions");
    chkDivisions = named(new QCheckBox(QStringLiteral("По подразделению")), "chkDivisions");
    cmbDivisions = named(new QComboBox, "cmbDivisions");
    chkStatus = named(new QCheckBox(QStringLiteral("По статусу протокола")), "chkStatus");
    cmbStatus = named(new QComboBox, "cmbStatus");
    cmbStatus->addItems(ProtocolRules::kStatuses);
    btnOk = DialogButtons::button(this, "btnOk", QStringLiteral("ОК"), &TfrmFilterProtocol::btnOkClick);
    btnClose = DialogButtons::button(this, "btnClose", QStringLiteral("Закрыть"), &TfrmFilterProtocol::btnCloseClick);

    auto *dates = new QHBoxLayout;
    dates->addWidget(lblDate1);
    dates->addWidget(dteStartDate);
    dates->addWidget(lblDate2);
    dates->addWidget(dteEndDate);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chkDate);
    layout->addLayout(dates);
    for (QWidget *control :
         QList<QWidget *>{chkInstructions, cmbInstructions, chkDivisions, cmbDivisions, chkStatus, cmbStatus})
        layout->addWidget(control);
    layout->addStretch(1);
    DialogButtons::addFooter(*this, *layout, {btnOk, btnClose}, btnOk);
    DialogSize::fixAtLeast(*this, QSize(433, 282));
}

// The order matters: ShowFilter can select only entries already in the lists, and
// UpdateFilterControls goes last because it clears the first entry that fill selected in lists
// whose box is unticked.
void TfrmFilterProtocol::FormCreate()
{
    FillInstructions();
    FillDivisions();
    ShowFilter();
    UpdateFilterControls();
}

void TfrmFilterProtocol::FillInstructions()
{
    ChoiceList::fill(cmbInstructions,
                     ProtocolStore::instructionChoices(AppSetings.DataBasePath, AppSetings.Organization.ID));
}

void TfrmFilterProtocol::FillDivisions()
{
    ChoiceList::fill(cmbDivisions, ProtocolStore::divisionChoices(AppSetings.DataBasePath, AppSetings.Organization.ID));
}

void TfrmFilterProtocol::ShowFilter()
{
    chkDate->setChecked(ProtocolFilter.ByDate);
    if (ProtocolFilter.ByDate) {
        dteStartDate->setText(ProtocolFilter.StartDate);
        dteEndDate->setText(ProtocolFilter.EndDate);
    }
    chkInstructions->setChecked(ProtocolFilter.ByInstruction);
    // The filter keeps its keys as text, the way idText wrote them.
    if (ProtocolFilter.ByInstruction)
        ChoiceList::select(cmbInstructions, ProtocolFilter.InstructionID.toLongLong());
    chkDivisions->setChecked(ProtocolFilter.ByDivision);
    if (ProtocolFilter.ByDivision)
        ChoiceList::select(cmbDivisions, ProtocolFilter.DivisionID.toLongLong());
    chkStatus->setChecked(ProtocolFilter.ByStatus);
    // A status that is not in the list gives index -1, which leaves nothing selected.
    if (ProtocolFilter.ByStatus)
        cmbStatus->setCurrentIndex(cmbStatus->findText(ProtocolFilter.Status));
}

void TfrmFilterProtocol::chkDateClick()
{
    UpdateFilterControls();
}

// Goes over the four criteria at each click, whichever box was clicked. An unticked one loses its
// value, so ticking it again starts from a blank; a ticked one keeps what was chosen.
void TfrmFilterProtocol::UpdateFilterControls()
{
    const bool byDate = chkDate->isChecked();
    for (QWidget *control : QList<QWidget *>{lblDate1, dteStartDate, lblDate2, dteEndDate})
        control->setEnabled(byDate);
    if (!byDate) {
        dteStartDate->setText(QString());
        dteEndDate->setText(QString());
    }
    for (const auto &[check, list] : {std::pair{chkInstructions, cmbInstructions},
                                      std::pair{chkDivisions, cmbDivisions}, std::pair{chkStatus, cmbStatus}}) {
        list->setEnabled(check->isChecked());
        // With nothing selected, filterFromControls yields an empty key or status for this
        // criterion.
        if (!check->isChecked())
            list->setCurrentIndex(-1);
    }
}

TFilterProtocol TfrmFilterProtocol::filterFromControls() const
{
    TFilterProtocol filter;
    filter.ByDate = chkDate->isChecked();
    filter.StartDate = dteStartDate->text();
    filter.EndDate = dteEndDate->text();
    filter.ByInstruction = chkInstructions->isChecked();
    filter.InstructionID = idText(ChoiceList::chosenID(cmbInstructions));
    filter.ByDivision = chkDivisions->isChecked();
    filter.DivisionID = idText(ChoiceList::chosenID(cmbDivisions));
    filter.ByStatus = chkStatus->isChecked();
    filter.Status = cmbStatus->currentIndex() < 0 ? QString() : cmbStatus->currentText();
    return filter;
}

bool TfrmFilterProtocol::CheckFilter()
{
    // The qualified name reaches the namespace's function; plain CheckFilter would find this
    // method.
    const QString missing = Orven02::CheckFilter(filterFromControls());
    if (missing.isEmpty())
        return true;
    Messages::warning(missing);
    return false;
}

void TfrmFilterProtocol::StoreFilter()
{
    // One snapshot feeds the query tail, the flag and the stored criteria, so the three agree.
    const TFilterProtocol filter = filterFromControls();
    ProtocolWhere = BuildProtocolWhere(filter, AppSetings.Organization.ID);
    ProtocolFilterOn = filterIsOn(filter);
    ProtocolFilter = filter;
}

void TfrmFilterProtocol::btnOkClick()
{
    // The dates come first, and a refusal there skips CheckFilter and its warning. After either
    // refusal the dialog stays open and ProtocolFilter is unchanged.
    if (!DateBox::checkDates({dteStartDate, dteEndDate}) || !CheckFilter())
        return;
    StoreFilter();
    accept();
}

void TfrmFilterProtocol::btnCloseClick()
{
    reject();
}

} // namespace Orven02
