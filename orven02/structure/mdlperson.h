#pragma once

// The person card: the one editor of a staff member, with the person's
// documents and the protocols the person was examined in. Opens the person
// CurrentPersonID (0: a new person) and sets CurrentPersonID to 0 when it
// closes. A new person starts in NewPersonDivisionID and is written once
// with "Записать" before documents can be added; from then on the card
// edits the written row. Closing without "ОК" asks whether to save what was
// changed.

#include "personrecord.h"

#include "data/dataset.h"
#include "ui/unsavedwork.h"

#include <QDialog>

class DataGrid;
class DateBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class StringGrid;

namespace Orven02 {

class TfrmPerson : public QDialog {
    Q_OBJECT

public:
    explicit TfrmPerson(QWidget *parent = nullptr);

    void done(int result) override;

    void FillDivisions();
    void FillProfessions();
    void LoadLicences();
    void LoadPersonProtocols();
    void EnableLicenceButtons(bool Enabled);
    // Fills empty date boxes with today, then warns once about every empty
    // required field.
    bool CheckPerson();

    // "ОК" writes and closes; "Записать" writes and keeps the card open.
    void btnOkClick();
    void btnProfessionsBookClick();
    void tbtnNewLicenceClick();
    void tbtnEditLicenceClick();
    void tbtnDeleteLicenceClick();
    void dbgProtocolsDblClick();
    // Opens the training card of the written person.
    void btnTrainingCardClick();

    QTabWidget *pgPerson;
    QWidget *tbsPersonalData;
    QWidget *tbsLicences;
    QWidget *tbsInstructions;

    QLineEdit *txtTabNum;
    QComboBox *cmbDivisions;
    QLineEdit *txtLastName;
    QLineEdit *txtFirstName;
    QLineEdit *txtMiddlleName;
    QLabel *stxFullName;
    QComboBox *cmbSex;
    DateBox *dteBirthDate;
    DateBox *dteHireDate;
    QComboBox *cmbProfessions;
    QPushButton *btnProfessionsBook;
    QLineEdit *txtRank;
    QLineEdit *txtEducation;
    QLineEdit *txtPhones;
    QLineEdit *txtAddress;
    QLineEdit *txtSnils;
    QLineEdit *txtCitizenship;
    QLineEdit *txtForeignSnils;

    QToolBar *tlbLicences;
    QToolButton *tbtnNewLicence;
    QToolButton *tbtnEditLicence;
    QToolButton *tbtnDeleteLicence;
    StringGrid *sgdLicences;

    DataGrid *dbgProtocols;

    QPushButton *btnTrainingCard;
    QPushButton *btnOk;
    QPushButton *btnSave;
    QPushButton *btnClose;

    TSqlite3Dataset dtsPerson;
    TSqlite3Dataset dtsDivisions;
    TSqlite3Dataset dtsProfessions;
    TSqlite3Dataset dtsLicences;
    TSqlite3Dataset dtsProtocols;

private:
    void buildControls();
    QWidget *buildPersonalData();
    QWidget *buildLicences();
    QWidget *buildInstructions();
    void FormCreate();
    void ShowPerson(const PersonRecord &person);
    PersonRecord enteredPerson() const;
    int selectedLicenceRow() const;

    void txtLastNameChange();

    // The person this card edits (0 until a new person is written). The
    // dialogs opened from the card use CurrentPersonID for their own choices,
    // so the card keeps its person here.
    qint64 EditedPersonID = 0;
    PersonRecord m_shownPerson; // the row as the card last read or wrote it
    UnsavedWork m_unsaved;
};

} // namespace Orven02
