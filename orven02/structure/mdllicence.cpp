/*
 * Edits one document of a person or adds a new one. FormCreate loads the stored record, or sets
 * today's date and no expiry for a new document, and chkValidDateChange keeps the validity date in
 * step with the check box. btnOkClick checks the dates, turns the two validity controls into one
 * stored date and writes the record along with the copy that was shown. The shared keys
 * CurrentLicenceID and CurrentPersonID must stay unchanged while the editor is open, as they are
 * read again at writing.
 */
#include "mdllicence.h"

#include "licences.h"

#include "data/datasetaction.h"
#include "kit/appsettings.h"
#include "kit/handover.h"
#include "system/clock.h"
#include "ui/datebox.h"
#include "ui/dialogbuttons.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Orven02 {

TfrmLicence::TfrmLicence(QWidget *parent)
    : QDialog(parent), m_unsaved([this] {
          return fieldContents({txtNumDoc, dtpDateIssue, txtTypeDoc, txtIssueDoc, dtpDateValid, chkValidDate});
      })
{
    named(this, "frmLicence");
    buildControls();
    FormCreate();
    // Taken after FormCreate, so that loaded values and the preset date of issue do not count as
    // changes.
    m_unsaved.markSaved();
}

void TfrmLicence::buildControls()
{
    txtNumDoc = named(new QLineEdit, "txtNumDoc");
    dtpDateIssue = named(new DateBox, "dtpDateIssue");
    txtTypeDoc = named(new QLineEdit, "txtTypeDoc");
    txtIssueDoc = named(new QLineEdit, "txtIssueDoc");
    dtpDateValid = named(new DateBox, "dtpDateValid");
    chkValidDate = named(new QCheckBox(QStringLiteral("Без срока")), "chkValidDate");
    btnOk = DialogButtons::button(this, "btnOk", QStringLiteral("ОК"), &TfrmLicence::btnOkClick);
    btnClose = DialogButtons::button(this, "btnClose", QStringLiteral("Закрыть"), &QDialog::reject);

    auto *validity = new QHBoxLayout;
    validity->addWidget(dtpDateValid);
    validity->addWidget(chkValidDate);
    validity->addStretch(1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Номер документа:"), txtNumDoc);
    form->addRow(QStringLiteral("Дата выдачи:"), dtpDateIssue);
    form->addRow(QStringLiteral("Вид документа:"), txtTypeDoc);
    form->addRow(QStringLiteral("Кем выдан:"), txtIssueDoc);
    form->addRow(QStringLiteral("Действителен до:"), validity);
    txtTypeDoc->setMinimumWidth(300);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    DialogButtons::addFooter(*this, *layout, {btnOk, btnClose}, btnOk);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected before FormCreate sets the box, so ticking it there already runs the handler.
    connect(chkValidDate, &QCheckBox::toggled, this, Handlers::guarded(this, &TfrmLicence::chkValidDateChange));
}

void TfrmLicence::FormCreate()
{
    dtsLicence.setFileName(AppSetings.DataBasePath);
    if (CurrentLicenceID != 0) {
        setWindowTitle(QStringLiteral("Изменить документ"));
        openOn(dtsLicence, Licences::kTable, Licences::licenceQuery(CurrentLicenceID));
        const LicenceRecord licence = Licences::readLicence(dtsLicence);
        // The record has been copied out; the same dataset serves the write later.
        dtsLicence.close();
        m_shownLicence = licence;
        txtNumDoc->setText(licence.NumDoc);
        dtpDateIssue->setText(licence.DateIssue);
        txtTypeDoc->setText(licence.TypeDoc);
        txtIssueDoc->setText(licence.IssuedBy);
        // A stored "01.01.1900" gives an empty, disabled date box and a ticked check box;
        // "15.03.2030" is shown as it is, enabled, with the check box clear.
        const bool noExpiry = licence.DateValid == Licences::kNoExpiryDate;
        dtpDateValid->setText(noExpiry ? QString() : licence.DateValid);
        dtpDateValid->setEnabled(!noExpiry);
        // Ticking runs chkValidDateChange, which clears and disables the date box once more. A box
        // that stays unticked sends no signal, so a loaded date is not touched.
        chkValidDate->setChecked(noExpiry);
    } else {
        setWindowTitle(QStringLiteral("Добавить документ"));
        dtpDateIssue->setDate(Clock::today());
        dtpDateValid->setText(QString());
        dtpDateValid->setEnabled(false);
        chkValidDate->setChecked(true);
    }
    txtNumDoc->setFocus();
}

// Ticking erases the date, so unticking cannot bring it back: a new document gets today's date,
// while an existing one shows an empty box until a date is typed.
void TfrmLicence::chkValidDateChange()
{
    if (chkValidDate->isChecked()) {
        dtpDateValid->setText(QString());
        dtpDateValid->setEnabled(false);
        return;
    }
    // An existing document keeps the date it shows.
    if (CurrentLicenceID == 0)
        dtpDateValid->setDate(Clock::today());
    dtpDateValid->setEnabled(true);
}

void TfrmLicence::btnOkClick()
{
    // Both boxes are checked before their texts are used, so the record below is built only from
    // dates that passed.
    if (!DateBox::checkDates({dtpDateIssue, dtpDateValid}))
        return;
    const bool noExpiry = chkValidDate->isChecked();
    if (!Licences::validityAcceptable(noExpiry, dtpDateValid->text())) {
        Messages::warning(QStringLiteral("Не верно указана дата \"Действителен до\""));
        dtpDateValid->setFocus();
        return;
    }
    // Filled by position, and the fields are all strings, so a swap would compile unnoticed. The
    // order is number, type, issuer, date of issue, validity, which differs from the order on the
    // form.
    const LicenceRecord licence{txtNumDoc->text(), txtTypeDoc->text(), txtIssueDoc->text(), dtpDateIssue->text(),
                                Licences::validUntilStored(noExpiry, dtpDateValid->text())};
    // A refused write throws here: the editor stays open with what was typed.
    Licences::writeLicence(dtsLicence, licence, CurrentLicenceID, CurrentPersonID, AppSetings.Organization.ID,
                           m_shownLicence);
    // Reached only after a successful write.
    accept();
}

// An accepted close skips the question. Otherwise the user may save from it through btnOkClick, or
// the close is called off and the dataset is left alone.
void TfrmLicence::done(int result)
{
    if (result != QDialog::Accepted && !m_unsaved.allowsClose([this] { btnOkClick(); }))
        return;
    dtsLicence.close();
    QDialog::done(result);
}

} // namespace Orven02
