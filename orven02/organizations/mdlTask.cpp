/*
 * Shows one task for entry or editing and writes it back through TaskStore. Construction builds
 * the controls, points dtsTasks at the database file, fills the group list and then takes one of
 * two paths: CurrentTaskID 0 gives a blank form dated today, another value loads that row. The
 * loaded row is kept in m_shownTask and goes to the store with the typed values when an edit is
 * saved. The fields are marked as saved only after they are filled, so that done() asks about the
 * user's changes alone.
 */
#include "mdlTask.h"

#include "tasklist.h"
#include "taskstore.h"

#include "data/apperror.h"
#include "data/database.h"
#include "kit/appsettings.h"
#include "kit/handover.h"
#include "system/clock.h"
#include "ui/datebox.h"
#include "ui/dialogbuttons.h"
#include "ui/dialogsize.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Orven02 {

namespace {
const QString kDatabaseError = QStringLiteral("Ошибка базы данных!\n");
}

TfrmTask::TfrmTask(QWidget *parent)
    : QDialog(parent), m_unsaved([this] {
          // The controls do not exist yet here; buildControls creates them, so the fields can be
          // read only after it has run. A new input needs a place in this list, or a change to it
          // alone would go unnoticed on closing.
          return fieldContents({dteDateReg, chkDone, ledDescription, dteDateExpiration, cmbGroupTasks, edtResponsible,
                                edtExecutor, memNote});
      })
{
    named(this, "frmTask");
    buildControls();
    FormCreate();
}

// QWidget's destructor hides the dialog, which takes the focus from a date
// box: its editingFinished would call the handler of an object that is no
// longer a TfrmTask. The controls' handlers are cut off before that.
TfrmTask::~TfrmTask()
{
    // findChildren searches the whole tree below the dialog, and the null arguments cut each
    // child's connections to this object, whatever the signal.
    for (const QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
}

void TfrmTask::buildControls()
{
    dteDateReg = named(new DateBox, "dteDateReg");
    chkDone = named(new QCheckBox(QStringLiteral("Задача выполнена")), "chkDone");
    ledDescription = named(new QLineEdit, "ledDescription");
    dteDateExpiration = named(new DateBox, "dteDateExpiration");
    lblTaskStatus = named(new QLabel, "lblTaskStatus");
    lblTaskStatus->setStyleSheet(QStringLiteral("color: #0000C0; font-weight: bold;"));
    cmbGroupTasks = named(new QComboBox, "cmbGroupTasks");
    cmbGroupTasks->setEditable(true);
    edtResponsible = named(new QLineEdit, "edtResponsible");
    edtExecutor = named(new QLineEdit, "edtExecutor");
    memNote = named(new QPlainTextEdit, "memNote");
    btnOk = DialogButtons::button(this, "btnOk", QStringLiteral("OK"), &TfrmTask::btnOkClick);
    btnClose = DialogButtons::button(this, "btnClose", QStringLiteral("Закрыть"), &QDialog::reject);

    auto *registered = new QHBoxLayout;
    registered->addWidget(dteDateReg);
    registered->addStretch(1);
    registered->addWidget(chkDone);
    auto *deadline = new QHBoxLayout;
    deadline->addWidget(dteDateExpiration);
    deadline->addWidget(lblTaskStatus, 1);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Задача от:"), registered);
    form->addRow(new QLabel(QStringLiteral("Описание задачи:")));
    form->addRow(ledDescription);
    form->addRow(QStringLiteral("Срок исполнения:"), deadline);
    form->addRow(QStringLiteral("Группа задач:"), cmbGroupTasks);
    form->addRow(QStringLiteral("Ответственный:"), edtResponsible);
    form->addRow(QStringLiteral("Исполнитель:"), edtExecutor);
    form->addRow(QStringLiteral("Примечание:"), memNote);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // "OK" only by a click: Enter in a field keeps the dialog open.
    DialogButtons::addFooter(*this, *layout, {btnOk, btnClose}, nullptr);
    DialogSize::fixAtLeast(*this, QSize(520, 420));

    for (DateBox *date : {dteDateReg, dteDateExpiration})
        date->setWrongDateHeading(QStringLiteral("Не верно введена дата!"));
    connect(chkDone, &QCheckBox::toggled, this, Handlers::guarded(this, &TfrmTask::chkDoneChange));
}

void TfrmTask::FormCreate()
{
    dtsTasks.setFileName(AppSetings.DataBasePath);
    try {
        FillGroups();
    } catch (const AppError &) {
        Messages::plain(QStringLiteral("Unable to connect to table Tasks!"));
        // The constructor is still running, so the close is queued: a direct reject would come
        // before the dialog is shown, and a later exec would open it anyway.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    if (CurrentTaskID != 0)
        ShowTask();
    else
        InitNewTask();
}

void TfrmTask::FillGroups()
{
    cmbGroupTasks->clear();
    cmbGroupTasks->addItems(TaskStore::taskGroups(dtsTasks));
}

void TfrmTask::InitNewTask()
{
    setWindowTitle(QStringLiteral("Создать новую задачу"));
    dteDateReg->setDate(Clock::today());
    dteDateExpiration->setDate(Clock::today());
    // Adding items to an empty combo box selects the first one, so without this a new task would
    // start in the first group.
    cmbGroupTasks->setCurrentText(QString());
    lblTaskStatus->clear();
    m_unsaved.markSaved();
}

void TfrmTask::ShowTask()
{
    setWindowTitle(QStringLiteral("Изменить задачу"));
    try {
        const std::optional<TaskRecord> task = TaskStore::readTask(dtsTasks, CurrentTaskID);
        // A row that no longer exists is thrown as an AppError, so it ends in the same message and
        // queued close as a failed read.
        if (!task)
            throw AppError(QStringLiteral("no task %1").arg(CurrentTaskID));
        m_shownTask = *task;
        dteDateReg->setText(task->DateReg);
        dteDateExpiration->setText(task->DateExpiration);
        ledDescription->setText(task->Description);
        cmbGroupTasks->setCurrentText(task->Group);
        edtResponsible->setText(task->Responsible);
        edtExecutor->setText(task->Executor);
        memNote->setPlainText(task->Note);
        chkDone->setChecked(task->Done);
    } catch (const AppError &) {
        Messages::error(kDatabaseError + QStringLiteral("Не удалось загрузить запись!"));
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // setChecked raises toggled only on a change, so for a task that is not done chkDoneChange has
    // not run. The status is set here, once the deadline is in its box.
    ShowTaskStatus();
    m_unsaved.markSaved();
}

void TfrmTask::ShowTaskStatus()
{
    // The status comes from what the controls hold, not from the stored row, so ticking the box
    // changes it before anything is saved.
    lblTaskStatus->setText(taskStatusText(chkDone->isChecked(), dteDateExpiration->text(), Clock::today()));
}

TaskRecord TfrmTask::enteredTask() const
{
    // The values are matched to TaskRecord by position; two texts swapped here would still compile
    // and land in each other's field.
    return {dteDateReg->text(),
            dteDateExpiration->text(),
            ledDescription->text(),
            cmbGroupTasks->currentText(),
            edtResponsible->text(),
            edtExecutor->text(),
            memNote->toPlainText(),
            chkDone->isChecked()};
}

void TfrmTask::InsertTask()
{
    // Key 0 asks for a new row, so there is no shown row to pass.
    TaskStore::writeTask(dtsTasks, enteredTask(), 0, {});
}

void TfrmTask::UpdateTask()
{
    TaskStore::writeTask(dtsTasks, enteredTask(), CurrentTaskID, m_shownTask);
}

void TfrmTask::btnOkClick()
{
    // A typing error is named at its box, never taken for a database error.
    if (!DateBox::checkDates({dteDateReg, dteDateExpiration}))
        return;
    const bool isNew = CurrentTaskID == 0;
    try {
        isNew ? InsertTask() : UpdateTask();
    } catch (const DbRowChangedError &error) {
        // Someone else changed the task meanwhile: the dialog stays open
        // with what was typed, and the box says what to do.
        Messages::error(error.text());
        return;
    } catch (const AppError &error) {
        // Nothing was written: the dialog stays open with what was typed.
        Messages::error(kDatabaseError
                        + (isNew ? QStringLiteral("Не удалось сохранить новую запись!")
                                 : QStringLiteral("Не удалось изменить запись!"))
                        + QLatin1Char('\n') + error.text());
        return;
    }
    // accept() goes through done() with Accepted, which skips the question about unsaved changes.
    accept();
}

void TfrmTask::chkDoneChange()
{
    ShowTaskStatus();
}

void TfrmTask::done(int result)
{
    // QDialog sends the close button, Escape and the window's close box through done() as a
    // rejection. When the user chooses to save, btnOkClick calls accept(), which enters done()
    // again with Accepted.
    if (result != QDialog::Accepted && !m_unsaved.allowsClose([this] { btnOkClick(); }))
        return;
    QDialog::done(result);
}

} // namespace Orven02
