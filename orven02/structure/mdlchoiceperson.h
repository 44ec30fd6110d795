#pragma once

// The person chooser. Starts on the division CurrentDivisionID (0: all)
// and on the row ChoicePersonRow. A choice (OK, double-click, "Выбрать
// сотрудника") sets CurrentPersonID, CurrentPersonName, ChoicePersonTblNum,
// ChoiceProfession.Title and ChoicePersonRow from the current row, and
// ChoicePersons, and returns Accepted. Opened for several persons, the list
// selects several with Ctrl and Shift, and ChoicePersons holds them all.
// "Закрыть" and Escape reset ChoicePersonRow to 0; the window's close box
// leaves it. A division picked here stays in CurrentDivisionID.

#include "data/dataset.h"

#include <QDialog>

class DataGrid;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace Orven02 {

class TfrmChoicePerson : public QDialog {
    Q_OBJECT

public:
    enum class Choice { OnePerson, SeveralPersons };

    explicit TfrmChoicePerson(QWidget *parent = nullptr, Choice choice = Choice::OnePerson);

    void done(int result) override;

    void btnOkClick();
    void btnSearchClick();
    void mnuOpenPersonClick();
    void btnCLoseClick();

    QLabel *imgSearch;
    QLineEdit *txtSearch;
    QPushButton *btnSearch;
    QComboBox *cmbDivisions;
    DataGrid *dbgPersons;
    QMenu *pmnPerson;
    QAction *mnuChoicePerson;
    QAction *mnuSearchPerson;
    QAction *mnuOpenPerson;
    QPushButton *btnOk;
    QPushButton *btnCLose;

    TSqlite3Dataset dtsPerson;
    TSqlite3Dataset dtsDivision;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void FormCreate();
    void FillDivisions();
    void LoadPersons();

    void txtSearchChange();
    void cmbDivisionsChange();
};

} // namespace Orven02
