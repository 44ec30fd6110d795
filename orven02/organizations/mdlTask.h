#pragma once

// The task editor: a new task (CurrentTaskID 0) or the task CurrentTaskID.

#include "taskstore.h"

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

    // Closing asks first when something was changed; No keeps the dialog open.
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

    bool dataChanged() const { return DataChanged; }

private:
    void buildControls();
    void FormCreate();
    bool FormCloseQuery();
    void FillGroups();
    void InitNewTask();
    void ShowTask();
    void ShowTaskStatus();
    void InsertTask();
    void UpdateTask();
    TaskRecord enteredTask() const;
    void DataIsChange();
    void chkDoneChange();
    void btnOkClick();

    bool DataChanged = false;
    TaskRecord m_shownTask; // the edited row as it was shown
};

} // namespace Orven02
