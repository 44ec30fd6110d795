#include "mdlthemes.h"

#include "instructionstore.h"

#include "kit/appsettings.h"
#include "kit/handover.h"
#include "ui/enterkey.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace Orven02 {

TfrmThemes::TfrmThemes(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmThemes"));
    stxInstructions = new QLabel;
    stxInstructions->setObjectName(QStringLiteral("stxInstructions"));
    stxInstructions->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    stxInstructions->setWordWrap(true);
    txtTitle = new QLineEdit;
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtDuration = new QLineEdit(QStringLiteral("30"));
    txtDuration->setObjectName(QStringLiteral("txtDuration"));
    txtDuration->setAlignment(Qt::AlignRight);
    txtDuration->setMaximumWidth(80);
    txtDuration->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), txtDuration));
    memDescribe = new QPlainTextEdit;
    memDescribe->setObjectName(QStringLiteral("memDescribe"));
    btnOk = new QPushButton(QStringLiteral("ОК"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnClose = new QPushButton(QStringLiteral("Закрыть"));
    btnClose->setObjectName(QStringLiteral("btnClose"));

    auto *form = new QFormLayout;
    form->addRow(named(new QLabel(QStringLiteral("Инструктаж:")), "Label1"), stxInstructions);
    form->addRow(named(new QLabel(QStringLiteral("Название темы:")), "Label2"), txtTitle);
    form->addRow(named(new QLabel(QStringLiteral("Количество минут:")), "Label3"), txtDuration);
    form->addRow(named(new QLabel(QStringLiteral("Описание темы:")), "Label4"), memDescribe);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedSize(520, 340);
    EnterKey::pressesButton(*this, btnOk);

    connect(btnOk, &QPushButton::clicked, this, Handlers::guarded(this, &TfrmThemes::btnOkClick));
    connect(btnClose, &QPushButton::clicked, this, Handlers::guarded(this, &QDialog::reject));
    FormCreate();
}

void TfrmThemes::FormCreate()
{
    dtsThemes.setFileName(AppSetings.DataBasePath);
    stxInstructions->setText(CurrentInstructionTitle);
    if (CurrentThemeID == 0) {
        setWindowTitle(QStringLiteral("Добавить тему инструктажа"));
        return;
    }
    setWindowTitle(QStringLiteral("Изменить тему инструктажа"));
    const std::optional<ThemeRecord> theme = InstructionStore::readTheme(dtsThemes, CurrentThemeID);
    if (!theme)
        return;
    txtTitle->setText(theme->Title);
    txtDuration->setText(theme->Duration);
    memDescribe->setPlainText(theme->Describe);
}

void TfrmThemes::btnOkClick()
{
    if (txtDuration->text().trimmed().isEmpty()) {
        Messages::warning(QStringLiteral("Укажите продолжительность темы в минутах."));
        txtDuration->setFocus();
        return;
    }
    // A refused write raises the error and leaves the editor open as typed.
    InstructionStore::writeTheme(dtsThemes, {txtTitle->text(), txtDuration->text(), memDescribe->toPlainText()},
                                 CurrentThemeID, CurrentInstructionID, AppSetings.Organization.ID);
    accept();
}

} // namespace Orven02
