#include "mdlquickinstruction.h"

#include "protocolrules.h"
#include "quickinstruction.h"

#include "kit/appsettings.h"
#include "kit/handover.h"
#include "system/clock.h"
#include "ui/datebox.h"
#include "ui/enterkey.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Orven02 {

TfrmQuickInstruction::TfrmQuickInstruction(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmQuickInstruction"));
    setWindowTitle(QStringLiteral("Проведение инструктажа"));
    buildControls();
    connect(btnOk, &QPushButton::clicked, this, Handlers::guarded(this, &TfrmQuickInstruction::btnOkClick));
    connect(btnCancel, &QPushButton::clicked, this, Handlers::guarded(this, &TfrmQuickInstruction::btnCancelClick));
    FormCreate();
}

void TfrmQuickInstruction::buildControls()
{
    dtpDateInstr = new DateBox;
    dtpDateInstr->setObjectName(QStringLiteral("dtpDateInstr"));
    lblWarning = new QLabel(QStringLiteral("Внимание! Операцию нельзя отменить!"));
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    txtInstructionTitle = new QLineEdit;
    txtInstructionTitle->setObjectName(QStringLiteral("txtInstructionTitle"));
    txtInstructionTitle->setReadOnly(true);
    txtPerson = new QLineEdit;
    txtPerson->setObjectName(QStringLiteral("txtPerson"));
    txtPerson->setReadOnly(true);
    btnOk = new QPushButton(QStringLiteral("ОК"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("Отмена"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *top = new QHBoxLayout;
    top->addWidget(dtpDateInstr);
    top->addWidget(lblWarning, 1);
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Наименование инструктажа")), 0, 0);
    fields->addWidget(txtInstructionTitle, 1, 0);
    fields->addWidget(new QLabel(QStringLiteral("Сотрудник")), 0, 1);
    fields->addWidget(txtPerson, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setFixedSize(355, 152);
    // The record cannot be undone: "ОК" only by a click, never by Enter.
    EnterKey::pressesButton(*this, nullptr);
}

void TfrmQuickInstruction::FormCreate()
{
    dtpDateInstr->setDate(Clock::today());
    txtPerson->setText(CurrentPersonName);
    txtInstructionTitle->setText(CurrentInstructionTitle);
}

void TfrmQuickInstruction::btnOkClick()
{
    if (!ProtocolRules::isDate(dtpDateInstr->text())) {
        Messages::warning(dtpDateInstr->isBlank() ? QStringLiteral("Не указана дата инструктажа!")
                                                  : QStringLiteral("Не верно введена дата инструктажа!"));
        dtpDateInstr->setFocus();
        return;
    }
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
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Handlers::run([this] { btnCancelClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace Orven02
