/*
 * Asks for a date and records one instruction for one person, both handed over in globals set by
 * the caller. The constructor builds the controls, fills them from those globals and only then
 * fixes the size, because the fields widen to fit their text. "ОК" checks the date, writes the
 * record and leaves the resulting protocol key in CurrentProtocolID; cancelling leaves 0 there.
 * The caller therefore learns the outcome from that global as well as from the dialog's result.
 */
#include "mdlquickinstruction.h"

#include "quickinstruction.h"

#include "kit/appsettings.h"
#include "kit/handover.h"
#include "system/clock.h"
#include "ui/datebox.h"
#include "ui/dialogbuttons.h"
#include "ui/dialogsize.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/textfit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace Orven02 {

// FormCreate reads CurrentPersonName and CurrentInstructionTitle, so both must be set before the
// dialog is constructed; later changes are not shown.
TfrmQuickInstruction::TfrmQuickInstruction(QWidget *parent)
    : QDialog(parent)
{
    named(this, "frmQuickInstruction");
    setWindowTitle(QStringLiteral("Проведение инструктажа"));
    buildControls();
    FormCreate();
    DialogSize::fixAtLeast(*this, QSize(355, 152));
}

void TfrmQuickInstruction::buildControls()
{
    dtpDateInstr = named(new DateBox, "dtpDateInstr");
    dtpDateInstr->setWrongDateHeading(QStringLiteral("Не верно введена дата инструктажа!"));
    lblWarning = named(new QLabel(QStringLiteral("Внимание! Операцию нельзя отменить!")), "lblWarning");
    lblWarning->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    txtInstructionTitle = named(new QLineEdit, "txtInstructionTitle");
    // The title and the person are shown for confirmation only. What gets recorded are the keys,
    // not these texts.
    txtInstructionTitle->setReadOnly(true);
    txtPerson = named(new QLineEdit, "txtPerson");
    txtPerson->setReadOnly(true);
    btnOk = DialogButtons::button(this, "btnOk", QStringLiteral("ОК"), &TfrmQuickInstruction::btnOkClick);
    btnCancel =
        DialogButtons::button(this, "btnCancel", QStringLiteral("Отмена"), &TfrmQuickInstruction::btnCancelClick);

    auto *top = new QHBoxLayout;
    top->addWidget(dtpDateInstr);
    top->addWidget(lblWarning, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("Наименование инструктажа")));
    layout->addWidget(txtInstructionTitle);
    layout->addWidget(new QLabel(QStringLiteral("Сотрудник")));
    layout->addWidget(txtPerson);
    // The record cannot be undone: "ОК" only by a click, never by Enter.
    DialogButtons::addFooter(*this, *layout, {btnOk, btnCancel}, nullptr);
}

// What is about to be recorded is read whole: each field as wide as its
// text, up to most of the screen, showing the text from its start.
void TfrmQuickInstruction::showWhole(QLineEdit *field, const QString &text)
{
    field->setText(text);
    field->setCursorPosition(0);
    // At most three quarters of the usable screen width: on a screen 1920 wide the limit is 1440,
    // and a longer text has to be scrolled.
    const int widest = screen()->availableGeometry().width() * 3 / 4;
    field->setMinimumWidth(qMin(TextFit::lineEditWidth(*field, text), widest));
}

void TfrmQuickInstruction::FormCreate()
{
    dtpDateInstr->setDate(Clock::today());
    showWhole(txtPerson, CurrentPersonName);
    showWhole(txtInstructionTitle, CurrentInstructionTitle);
}

void TfrmQuickInstruction::btnOkClick()
{
    // A blank date has its own message and is tested first; checkDate then deals with a date that
    // is filled in but wrong. Either way the dialog stays open and nothing is written.
    if (dtpDateInstr->isBlank()) {
        Messages::warning(QStringLiteral("Не указана дата инструктажа!"));
        dtpDateInstr->setFocus();
        return;
    }
    if (!dtpDateInstr->checkDate())
        return;
    // The dialog is accepted only after the record is made. If record throws, accept is not
    // reached and CurrentProtocolID keeps its earlier value.
    CurrentProtocolID = QuickInstruction::record(AppSetings.DataBasePath, AppSetings.Organization.ID, CurrentPersonID,
                                                 CurrentInstructionID, dtpDateInstr->text());
    accept();
}

void TfrmQuickInstruction::btnCancelClick()
{
    CurrentProtocolID = 0;
    reject();
}

// Escape is the "Отмена" button; only the window's close box leaves
// CurrentProtocolID alone.
void TfrmQuickInstruction::keyPressEvent(QKeyEvent *event)
{
    // Plain Escape is taken before QDialog sees it, because QDialog would close the dialog without
    // setting CurrentProtocolID to 0. Escape with a modifier and all other keys go on to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Handlers::run([this] { btnCancelClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace Orven02
