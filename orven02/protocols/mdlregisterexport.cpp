/*
 * Collects a period and an instruction and hands them to RegisterExportFlow, which does the
 * export; a second button starts the reading back of the register's numbers. The dialog itself
 * only checks that both dates are present and valid. Neither action closes it, so several exports
 * can be made in a row.
 */
#include "mdlregisterexport.h"

#include "choicelist.h"
#include "protocolstore.h"
#include "registerexportflow.h"

#include "data/conventions.h"
#include "kit/appsettings.h"
#include "system/clock.h"
#include "ui/datebox.h"
#include "ui/dialogbuttons.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Orven02 {

// The instruction list is read once, here, for the organization current at that moment.
TfrmRegisterExport::TfrmRegisterExport(QWidget *parent) : QDialog(parent)
{
    named(this, "frmRegisterExport");
    setWindowTitle(QStringLiteral("Реестр обученных по охране труда"));
    dteFrom = named(new DateBox, "dteFrom");
    dteTo = named(new DateBox, "dteTo");
    const QDate today = Clock::today();
    // The period starts as the current month so far: opened on 17 May, it offers 1 May to 17 May.
    dteFrom->setDate(QDate(today.year(), today.month(), 1));
    dteTo->setDate(today);
    cmbInstruction = named(new QComboBox, "cmbInstruction");
    // Key 0 stands for all instructions and is put ahead of the stored ones, so the choice needs
    // no separate flag.
    QList<Choice> instructions{{0, QStringLiteral("Все инструктажи")}};
    instructions << ProtocolStore::instructionChoices(AppSetings.DataBasePath, AppSetings.Organization.ID);
    ChoiceList::fill(cmbInstruction, instructions);

    btnExport
        = DialogButtons::button(this, "btnExport", QStringLiteral("Выгрузить"), &TfrmRegisterExport::btnExportClick);
    btnExport->setToolTip(QStringLiteral("Записать файл XML для загрузки в реестр"));
    btnReadBack = DialogButtons::button(this, "btnReadBack", QStringLiteral("Загрузить номера"),
                                        &TfrmRegisterExport::btnReadBackClick);
    btnReadBack->setToolTip(QStringLiteral("Заполнить регистрационные номера из файла реестра (CSV или XML)"));
    btnClose = DialogButtons::button(this, "btnClose", QStringLiteral("Закрыть"), &QDialog::reject);

    auto *period = new QHBoxLayout;
    period->addWidget(dteFrom);
    period->addWidget(new QLabel(QStringLiteral("по")));
    period->addWidget(dteTo);
    period->addStretch(1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Протоколы с:"), period);
    form->addRow(QStringLiteral("Инструктаж:"), cmbInstruction);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    DialogButtons::addFooter(*this, *layout, {btnExport, btnReadBack, btnClose}, btnExport);
}

// checkDates covers dates that are filled in wrongly; the blank test after it is separate because
// an export needs both ends of the period.
void TfrmRegisterExport::btnExportClick()
{
    if (!DateBox::checkDates({dteFrom, dteTo}))
        return;
    if (dteFrom->isBlank() || dteTo->isBlank()) {
        Messages::warning(QStringLiteral("Укажите начало и конец периода."));
        return;
    }
    // The fields hold text, so both dates are converted first. With "Все инструктажи" chosen the
    // last value is 0.
    RegisterExportFlow::run({0, Conventions::dateFromText(dteFrom->text()), Conventions::dateFromText(dteTo->text()),
                             ChoiceList::chosenID(cmbInstruction)});
}

// Works from the register's file alone: the period and the instruction chosen above are not
// passed.
void TfrmRegisterExport::btnReadBackClick()
{
    RegisterExportFlow::readNumbersBack();
}

} // namespace Orven02
