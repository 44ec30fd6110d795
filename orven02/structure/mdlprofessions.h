#pragma once

// The directory of professions and positions. "ОК" (or a double-click)
// hands the highlighted entry over in ChoiceProfession; every other way of
// closing leaves it at 0 and an empty title. An entry needs a name; an
// entry being edited is never dropped (by "Отмена", Escape, a click on
// another row or closing) without the question whether to save it.

#include "data/dataset.h"
#include "ui/unsavedwork.h"

#include <QDialog>

class DataGrid;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QToolButton;

namespace Orven02 {

class TfrmProfessions : public QDialog {
    Q_OBJECT

public:
    explicit TfrmProfessions(QWidget *parent = nullptr);

    void done(int result) override;

    // Editing enables the fields with "Сохранить" and "Отмена", and disables
    // the tool buttons, "ОК" and "Закрыть"; the grid stays usable. Enter
    // presses "Сохранить" while editing and "ОК" otherwise.
    void SetEditMode(bool Editing);
    void ClearFields();
    // In browse mode the fields follow the current row.
    void ShowProfession();

    QToolBar *tlbProfessions;
    QToolButton *tbtnNewProfession;
    QToolButton *tbtnEditProfession;
    QToolButton *tbtnDeleteProfession;
    QToolButton *tbtnFindProfession;
    QLabel *Label1;
    QLineEdit *txtCode;
    QLabel *Label2;
    QLineEdit *txtTitle;
    QLabel *Label3;
    QPlainTextEdit *memNotes;
    QPushButton *btnSave;
    QPushButton *btnCancel;
    DataGrid *dbgProfessions;
    QPushButton *btnOk;
    QPushButton *btnClose;

    TSqlite3Dataset dtsProfessions;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Mode { Browse = 0, NewEntry = 1, EditEntry = 2, Search = 3 };

    void buildControls();
    void FormCreate();
    void showRows();
    void writeChanges();
    void saveEntry();
    void findEntry();

    void dtsProfessionsAfterScroll(int row);
    void dbgProfessionsCellClick();
    void tbtnNewProfessionClick();
    void tbtnEditProfessionClick();
    void tbtnDeleteProfessionClick();
    void tbtnFindProfessionClick();
    void btnSaveClick();
    void btnCancelClick();
    // False while the entry being edited must stay: kept, or saved by "Да".
    bool entryMayBeLeft();
    void leaveEditing();
    void btnOkClick();

    Mode ProfessionsMode = Mode::Browse;
    // The entry opened by "Изменить": the list may move while editing.
    qint64 EditedProfessionID = 0;
    UnsavedWork m_unsaved; // pending only while an entry is edited
};

} // namespace Orven02
