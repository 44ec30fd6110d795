/*
 * Lets the user enter a new topic of the current instruction or change an existing one, depending
 * on CurrentThemeID. The instruction's ID and title and the topic's ID are handed over in shared
 * variables that must be set before the dialog is constructed. The topic as loaded is kept in
 * m_shownTheme and passed to the write for comparison, and done stops a close that would lose
 * unsaved changes.
 */
#include "mdlthemes.h"

#include "instructionstore.h"

#include "kit/appsettings.h"
#include "kit/handover.h"
#include "ui/dialogbuttons.h"
#include "ui/dialogsize.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/requiredfield.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace Orven02 {

// The instruction's label is left out of the compared contents because it is only displayed. The
// fields are read when the function is called, which must be after the body has created them.
TfrmThemes::TfrmThemes(QWidget *parent)
    : QDialog(parent), m_unsaved([this] { return fieldContents({txtTitle, txtDuration, memDescribe}); })
{
    named(this, "frmThemes");
    stxInstructions = named(new QLabel, "stxInstructions");
    stxInstructions->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    stxInstructions->setWordWrap(true);
    txtTitle = named(new QLineEdit, "txtTitle");
    // The 30 minutes are the starting value for a new topic; an existing topic replaces them in
    // FormCreate.
    txtDuration = named(new QLineEdit(QStringLiteral("30")), "txtDuration");
    txtDuration->setAlignment(Qt::AlignRight);
    txtDuration->setMaximumWidth(80);
    txtDuration->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), txtDuration));
    memDescribe = named(new QPlainTextEdit, "memDescribe");
    btnOk = DialogButtons::button(this, "btnOk", QStringLiteral("ОК"), &TfrmThemes::btnOkClick);
    btnClose = DialogButtons::button(this, "btnClose", QStringLiteral("Закрыть"), &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(named(new QLabel(QStringLiteral("Инструктаж:")), "Label1"), stxInstructions);
    form->addRow(named(new QLabel(QStringLiteral("Название темы:")), "Label2"), txtTitle);
    form->addRow(named(new QLabel(QStringLiteral("Количество минут:")), "Label3"), txtDuration);
    form->addRow(named(new QLabel(QStringLiteral("Описание темы:")), "Label4"), memDescribe);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    DialogButtons::addFooter(*this, *layout, {btnOk, btnClose}, btnOk);
    DialogSize::fixAtLeast(*this, QSize(520, 340));
    FormCreate();
    // Taken after loading, so that just the user's own changes count as unsaved.
    m_unsaved.markSaved();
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
    // A topic deleted meanwhile leaves the default contents, and saving it is then refused.
    if (!theme)
        return;
    m_shownTheme = *theme;
    txtTitle->setText(theme->Title);
    // The validator limits typing, not setText, so a stored fraction such as 1,5 is still shown
    // whole.
    txtDuration->setText(theme->Duration);
    memDescribe->setPlainText(theme->Describe);
}

void TfrmThemes::btnOkClick()
{
    if (!RequiredField::filled(txtTitle, QStringLiteral("Не указано название темы!")))
        return;
    // The validator lets the field be emptied, so a missing duration has to be caught here, before
    // writeTheme converts the text to a number.
    if (txtDuration->text().trimmed().isEmpty()) {
        Messages::warning(QStringLiteral("Укажите продолжительность темы в минутах."));
        txtDuration->setFocus();
        return;
    }
    // A refused write raises the error and leaves the editor open as typed.
    InstructionStore::writeTheme(dtsThemes, {txtTitle->text(), txtDuration->text(), memDescribe->toPlainText()},
                                 CurrentThemeID, CurrentInstructionID, AppSetings.Organization.ID, m_shownTheme);
    // Calls done with Accepted, which skips the question about unsaved changes.
    accept();
}

// Every result other than Accepted has to pass the question first. If the user saves from there,
// btnOkClick runs with its usual checks, and a missing title or duration leaves the dialog open.
void TfrmThemes::done(int result)
{
    if (result != QDialog::Accepted && !m_unsaved.allowsClose([this] { btnOkClick(); }))
        return;
    QDialog::done(result);
}

} // namespace Orven02
