#pragma once

// The task editor: a new task (CurrentTaskID 0) or the task CurrentTaskID.

#include "taskstore.h"

#include "ui/unsavedwork.h"

#include <QDialog>

class DateBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Orven02 {

class TfrmTask : public QDialog {
    Q_OBJECT

public:
    explicit TfrmTask(QWidget *parent = nullptr);
    ~TfrmTask() override;

    // Closing asks whether to save what was changed.
    void done(int result) override;

    DateBox *dteDateReg;
    QCheckBox *chkDone;
    QLineEdit *ledDescription;
    DateBox *dteDateExpiration;
    QLabel *lblTaskStatus;
    QComboBox *cmbGroupTasks;
    QLineEdit *edtResponsible;
    QLineEdit *edtExecutor;
    QPlainTextEdit *memNote;
    QPushButton *btnOk;
    QPushButton *btnClose;

    TSqlite3Dataset dtsTasks;

    bool dataChanged() const { return m_unsaved.pending(); }

private:
    void buildControls();
    void FormCreate();
    void FillGroups();
    void InitNewTask();
    void ShowTask();
    void ShowTaskStatus();
    void InsertTask();
    void UpdateTask();
    TaskRecord enteredTask() const;
    void chkDoneChange();
    void btnOkClick();

    TaskRecord m_shownTask; // the edited row as it was shown
    UnsavedWork m_unsaved;
};

} // namespace Orven02
