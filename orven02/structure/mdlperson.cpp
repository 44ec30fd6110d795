/*
 * Runs the person card: loads one staff member into the controls, checks and writes what was
 * typed, and lists the person's documents and protocols. The constructor builds the controls, then
 * FormCreate copies CurrentPersonID into EditedPersonID, which the later queries and writes use.
 * ShowPerson and enteredPerson carry values between PersonRecord and the controls, and btnOkClick
 * lets them reach the database only after CheckPerson. Licence and protocol editors receive their
 * ids through shared variables set just before they open, and the matching list is loaded again
 * afterwards. Closing ends in done, which may refuse it.
 */
#include "mdlperson.h"

#include "divisions.h"
#include "idlist.h"
#include "licences.h"
#include "mdllicence.h"
#include "mdlprofessions.h"
#include "professions.h"
#include "staff.h"

#include "data/apperror.h"
#include "data/checkdigits.h"
#include "data/datasetaction.h"
#include "kit/appsettings.h"
#include "kit/dialogopeners.h"
#include "kit/handover.h"
#include "system/clock.h"
#include "ui/datagrid.h"
#include "ui/datebox.h"
#include "ui/dialogrunner.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/stringgrid.h"
#include "ui/textfit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace Orven02 {

namespace {

const QString kItemsTable = QStringLiteral("tblItemsProtocols");

// The order fixes the column numbers used below: 0 is the licence id, 2 the document type, 3 its
// number. Rows from Licences::licenceRows have to match it in order and length.
const QStringList kLicenceTitles = {QStringLiteral("IDLicence"),     QStringLiteral("№"),
                                    QStringLiteral("Тип документа"), QStringLiteral("Номер документа"),
                                    QStringLiteral("Дата выдачи"),   QStringLiteral("Срок до")};

} // namespace

TfrmPerson::TfrmPerson(QWidget *parent)
    : QDialog(parent), m_unsaved([this] {
          // The control pointers are not set yet at this point, so this function may be called
          // only once buildControls has run. A field left out of the list would not count as
          // changed when the card closes.
          return fieldContents({txtTabNum, cmbDivisions, txtLastName, txtFirstName, txtMiddlleName, cmbSex, dteBirthDate,
                                dteHireDate, cmbProfessions, txtRank, txtEducation, txtPhones, txtAddress,
                                txtSnils, txtCitizenship, txtForeignSnils});
      })
{
    named(this, "frmPerson");
    buildControls();
    FormCreate();
}

void TfrmPerson::FormCreate()
{
    for (TSqlite3Dataset *dataset : {&dtsPerson, &dtsDivisions, &dtsProfessions, &dtsLicences, &dtsProtocols})
        dataset->setFileName(AppSetings.DataBasePath);
    dtsProtocols.markDateField(QStringLiteral("fDate"));

    pgPerson->setCurrentWidget(tbsPersonalData);
    // ShowPerson and selectId pick an entry by its id, so both lists are filled before a person is
    // shown.
    FillDivisions();
    FillProfessions();
    EditedPersonID = CurrentPersonID;
    if (EditedPersonID != 0) {
        setWindowTitle(QStringLiteral("Изменить данные сотрудника"));
        EnableLicenceButtons(true);
        btnTrainingCard->setEnabled(true);
        try {
            openOn(dtsPerson, PersonCard::kTable, PersonCard::personQuery(EditedPersonID));
            const ClosedAtEnd closed(dtsPerson);
            if (dtsPerson.recordCount() == 0)
                throw AppError(QStringLiteral("Сотрудник %1 не найден").arg(EditedPersonID));
            m_shownPerson = PersonCard::readPerson(dtsPerson);
            ShowPerson(m_shownPerson);
        } catch (const AppError &) {
            Messages::error(QStringLiteral("Ошибка базы данных!\nНе удалось загрузить запись!"));
            // The constructor is still running and the dialog has not been shown, so a direct
            // reject would have nothing to close. The queued call waits for the event loop and
            // closes the card once it is being run.
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
            return;
        }
    } else {
        setWindowTitle(QStringLiteral("Добавить сотрудника"));
        // Nobody's birth date is known in advance; the hire date mostly is today.
        dteBirthDate->setText(QString());
        dteHireDate->setDate(Clock::today());
        EnableLicenceButtons(false);
        btnTrainingCard->setEnabled(false);
        IdList::selectId(cmbDivisions, NewPersonDivisionID);
        // QComboBox selects its first entry when an empty box is filled, which would look like a
        // choice; -1 shows no profession until one is picked.
        cmbProfessions->setCurrentIndex(-1);
    }
    // Taken after the fields are filled, so that loaded values, today's date and the preset
    // division do not count as changes.
    m_unsaved.markSaved();
    LoadLicences();
    TextFit::widenToCaptions(*sgdLicences->horizontalHeader());
    LoadPersonProtocols();
    txtTabNum->setFocus();
}

void TfrmPerson::FillDivisions()
{
    cmbDivisions->clear();
    IdList::appendRows(cmbDivisions, dtsDivisions, Divisions::divisionListQuery(AppSetings.Organization.ID),
                       QStringLiteral("divTitle"), QStringLiteral("divID"));
}

void TfrmPerson::FillProfessions()
{
    // The directory is shared by all organizations.
    cmbProfessions->clear();
    IdList::appendRows(cmbProfessions, dtsProfessions, {Professions::kDirectoryQuery, {}},
                       QStringLiteral("prfTitle"), QStringLiteral("prfID"));
}

// The reverse of enteredPerson: a field added to one belongs in the other too, or saving would
// lose it. Setting the three name boxes also refreshes stxFullName through their textChanged
// signal.
void TfrmPerson::ShowPerson(const PersonRecord &person)
{
    txtTabNum->setText(person.TblNum);
    IdList::selectId(cmbDivisions, person.DivisionID);
    txtLastName->setText(person.LastName);
    txtFirstName->setText(person.FirstName);
    txtMiddlleName->setText(person.MiddleName);
    cmbSex->setCurrentIndex(person.Sex);
    dteBirthDate->setText(person.BirthDay);
    dteHireDate->setText(person.HireDay);
    IdList::selectId(cmbProfessions, person.ProfessionID);
    txtRank->setText(person.Rank);
    txtEducation->setText(person.Education);
    txtPhones->setText(person.Phone);
    txtAddress->setText(person.Address);
    txtSnils->setText(Snils::shown(person.Snils));
    txtCitizenship->setText(person.Citizenship);
    txtForeignSnils->setText(person.ForeignSnils);
}

PersonRecord TfrmPerson::enteredPerson() const
{
    PersonRecord person;
    person.TblNum = txtTabNum->text();
    person.DivisionID = IdList::selectedId(cmbDivisions);
    person.LastName = txtLastName->text();
    person.FirstName = txtFirstName->text();
    person.MiddleName = txtMiddlleName->text();
    person.Sex = cmbSex->currentIndex();
    person.BirthDay = dteBirthDate->text();
    person.HireDay = dteHireDate->text();
    person.ProfessionID = IdList::selectedId(cmbProfessions);
    person.Rank = txtRank->text();
    person.Education = txtEducation->text();
    person.Phone = txtPhones->text();
    person.Address = txtAddress->text();
    person.Snils = Snils::digitsOf(txtSnils->text());
    person.Citizenship = txtCitizenship->text().trimmed();
    person.ForeignSnils = txtForeignSnils->text().trimmed();
    return person;
}

void TfrmPerson::txtLastNameChange()
{
    stxFullName->setText(PersonCard::fullNameText(txtLastName->text(), txtFirstName->text(), txtMiddlleName->text()));
}

void TfrmPerson::btnProfessionsBookClick()
{
    TfrmProfessions book(this);
    DialogRunner::exec(book);
    // The title is empty when the directory was closed without a choice, since its done resets
    // ChoiceProfession, or when it had no rows. The profession selected before then stays.
    if (ChoiceProfession.Title.isEmpty())
        return;
    // The directory may have new entries.
    FillProfessions();
    cmbProfessions->setCurrentIndex(cmbProfessions->findText(ChoiceProfession.Title));
}

// Stops at the first problem. It also changes the card: a blank hire date becomes today before
// enteredPerson is read, so that field cannot be reported as missing.
bool TfrmPerson::CheckPerson()
{
    if (!DateBox::checkDates({dteBirthDate, dteHireDate}))
        return false;
    // A birth date nobody knows (the staff list has none) stays empty; an
    // empty hire date means hired today.
    if (dteHireDate->isBlank())
        dteHireDate->setDate(Clock::today());
    const QString missing = PersonCard::missingFieldsMessage(enteredPerson());
    if (!missing.isEmpty()) {
        Messages::warning(missing);
        return false;
    }
    const QString wrongNumber = PersonCard::registerNumbersProblem(txtSnils->text());
    if (!wrongNumber.isEmpty()) {
        Messages::warning(wrongNumber);
        pgPerson->setCurrentWidget(tbsPersonalData);
        txtSnils->setFocus();
        return false;
    }
    return true;
}

void TfrmPerson::btnOkClick()
{
    // btnOk and btnSave share this handler. The call made by done while closing does not have
    // btnSave as its sender either, so saving from there ends with accept.
    const bool keepOpen = sender() == btnSave;
    if (!CheckPerson())
        return;
    // A refused write throws before anything below: the card stays open
    // with what was typed.
    const qint64 written = PersonCard::writePerson(dtsPerson, enteredPerson(), EditedPersonID,
                                                   AppSetings.Organization.ID, m_shownPerson);
    if (!keepOpen) {
        accept();
        return;
    }
    // Marked before the row is read back: the text is already stored, and a failing read must not
    // make it count as unsaved.
    m_unsaved.markSaved();
    if (EditedPersonID == 0) {
        // From now on the card edits the written row and takes documents.
        EditedPersonID = written;
        CurrentPersonID = written;
        EnableLicenceButtons(true);
        btnTrainingCard->setEnabled(true);
    }
    // The card now shows the row as written.
    openOn(dtsPerson, PersonCard::kTable, PersonCard::personQuery(written));
    const ClosedAtEnd closed(dtsPerson);
    m_shownPerson = PersonCard::readPerson(dtsPerson);
}

void TfrmPerson::btnTrainingCardClick()
{
    CurrentPersonID = EditedPersonID;
    DialogOpeners::show(SharedDialog::TrainingCard, this);
}

void TfrmPerson::EnableLicenceButtons(bool Enabled)
{
    for (QToolButton *button : {tbtnNewLicence, tbtnEditLicence, tbtnDeleteLicence})
        button->setEnabled(Enabled);
}

// Lists the licences below a row of titles. A person not yet written has id 0, so the query is
// skipped and only the titles appear.
void TfrmPerson::LoadLicences()
{
    QVector<QStringList> rows;
    if (EditedPersonID != 0) {
        openOn(dtsLicences, Licences::kTable, Licences::personLicencesQuery(EditedPersonID));
        const ClosedAtEnd closed(dtsLicences);
        rows = Licences::licenceRows(dtsLicences);
    }
    QVector<QString> cells = kLicenceTitles;
    for (const QStringList &row : rows)
        cells.append(row);
    // Cells run row by row, titles first: two licences give 3 rows and 6 * 3 = 18 cells, with the
    // second licence's id at index 12.
    sgdLicences->setContents(int(kLicenceTitles.size()), int(rows.size()) + 1, cells);
}

// Row 0 holds the titles, so no selection (-1) and the title row both give row 1. Callers first
// make sure that at least one licence is listed.
int TfrmPerson::selectedLicenceRow() const
{
    return std::max(sgdLicences->currentRow(), 1);
}

void TfrmPerson::tbtnNewLicenceClick()
{
    if (EditedPersonID == 0) {
        Messages::warning(QStringLiteral("Запись о сотруднике не сохранена.\n"
                                         "Необходимо записать данные нажав кнопку \"Сохранит\"."));
        return;
    }
    CurrentLicenceID = 0;
    CurrentPersonID = EditedPersonID;
    TfrmLicence editor(this);
    DialogRunner::exec(editor);
    LoadLicences();
}

void TfrmPerson::tbtnEditLicenceClick()
{
    if (sgdLicences->rowCount() < 2)
        return;
    const int row = selectedLicenceRow();
    CurrentLicenceID = sgdLicences->cell(0, row).toLongLong();
    CurrentPersonID = EditedPersonID;
    TfrmLicence editor(this);
    DialogRunner::exec(editor);
    LoadLicences();
    sgdLicences->setCurrentCell(1, row);
}

void TfrmPerson::tbtnDeleteLicenceClick()
{
    if (sgdLicences->rowCount() < 2)
        return;
    const int row = selectedLicenceRow();
    if (Messages::question(Licences::deleteQuestion(sgdLicences->cell(2, row), sgdLicences->cell(3, row))))
        Licences::deleteLicence(dtsLicences, sgdLicences->cell(0, row).toLongLong());
    LoadLicences();
    // Deleting the last of three licences leaves 3 grid rows, so min(3, 2) selects row 2, the new
    // last licence. If the user declines, the row stays as it was.
    sgdLicences->setCurrentCell(1, std::min(row, sgdLicences->rowCount() - 1));
}

void TfrmPerson::LoadPersonProtocols()
{
    openOn(dtsProtocols, kItemsTable, Staff::personProtocolsQuery(EditedPersonID));
    dbgProtocols->loadFrom(dtsProtocols);
}

void TfrmPerson::dbgProtocolsDblClick()
{
    const int row = dbgProtocols->currentRowIndex();
    const QString protocolID = dbgProtocols->currentText(QStringLiteral("itprIDProtocol"));
    if (protocolID.isEmpty())
        return;
    CurrentProtocolID = protocolID.toLongLong();
    DialogOpeners::show(SharedDialog::ProtocolEditor, this);
    LoadPersonProtocols();
    dbgProtocols->setCurrentRowIndex(std::min(row, dbgProtocols->rowCountLoaded() - 1));
}

// Closing by button, Escape or window frame arrives here through QDialog, and returning early
// keeps the card open. Saving from here runs btnOkClick, whose accept enters done again with
// Accepted and skips the question.
void TfrmPerson::done(int result)
{
    if (result != QDialog::Accepted && !m_unsaved.allowsClose([this] { btnOkClick(); }))
        return;
    for (TSqlite3Dataset *dataset : {&dtsProtocols, &dtsDivisions, &dtsLicences, &dtsProfessions, &dtsPerson})
        dataset->close();
    // Cleared for saved and cancelled cards alike, so the next card does not open on this person
    // or division by accident.
    CurrentPersonID = 0;
    NewPersonDivisionID = 0;
    QDialog::done(result);
}

} // namespace Orven02
