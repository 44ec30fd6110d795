#include "mdlTask.h"

#include "tasklist.h"

#include "data/apperror.h"
#include "data/conventions.h"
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
    : QDialog(parent)
{
    named(this, "frmTask");
    buildControls();
    FormCreate();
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

    for (QLineEdit *edit : {ledDescription, edtResponsible, edtExecutor})
        connect(edit, &QLineEdit::textChanged, this, Handlers::guarded(this, &TfrmTask::DataIsChange));
    connect(memNote, &QPlainTextEdit::textChanged, this, Handlers::guarded(this, &TfrmTask::DataIsChange));
    connect(cmbGroupTasks, &QComboBox::currentTextChanged, this, Handlers::guarded(this, &TfrmTask::DataIsChange));
    for (DateBox *date : {dteDateReg, dteDateExpiration}) {
        connect(date, &DateBox::textChanged, this, Handlers::guarded(this, &TfrmTask::DataIsChange));
        connect(date, &DateBox::editingFinished, this,
                Handlers::guarded([this, date] { dteDateRegEditingDone(date); }));
    }
    connect(chkDone, &QCheckBox::toggled, this, Handlers::guarded(this, &TfrmTask::chkDoneChange));
}

void TfrmTask::FormCreate()
{
    dtsTasks.setFileName(AppSetings.DataBasePath);
    dtsTasks.setTableName(QStringLiteral("tblTasks"));
    try {
        FillGroups();
    } catch (const AppError &) {
        Messages::plain(QStringLiteral("Unable to connect to table Tasks!"));
        dtsTasks.close();
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    if (CurrentTaskID != 0)
        ShowTask();
    else
        InitNewTask();
    DataChanged = false;
}

void TfrmTask::FillGroups()
{
    cmbGroupTasks->clear();
    dtsTasks.setSQL(kTaskGroupsQuery);
    dtsTasks.open();
    for (dtsTasks.first(); !dtsTasks.eof(); dtsTasks.next())
        cmbGroupTasks->addItem(dtsTasks.fieldByName(QStringLiteral("tskGroup")).asString());
    dtsTasks.close();
}

void TfrmTask::InitNewTask()
{
    setWindowTitle(QStringLiteral("Создать новую задачу"));
    dteDateReg->setDate(Clock::today());
    dteDateExpiration->setDate(Clock::today());
    cmbGroupTasks->setCurrentText(QString());
    lblTaskStatus->clear();
}

void TfrmTask::ShowTask()
{
    setWindowTitle(QStringLiteral("Изменить задачу"));
    try {
        dtsTasks.setSQL(QStringLiteral("SELECT * FROM tblTasks WHERE tskID = ?1"), {CurrentTaskID});
        dtsTasks.open();
        if (dtsTasks.recordCount() == 0)
            throw AppError(QStringLiteral("no task %1").arg(CurrentTaskID));
        auto field = [this](const char *name) { return dtsTasks.fieldByName(QString::fromLatin1(name)).asString(); };
        dteDateReg->setText(field("tskDateReg"));
        dteDateExpiration->setText(field("tskDateExpiration"));
        ledDescription->setText(field("tskDescription"));
        cmbGroupTasks->setCurrentText(field("tskGroup"));
        edtResponsible->setText(field("tskResponsible"));
        edtExecutor->setText(field("tskExecutor"));
        memNote->setPlainText(field("tskNote"));
        chkDone->setChecked(dtsTasks.fieldByName(QStringLiteral("tskDone")).asInteger() == 1);
    } catch (const AppError &) {
        Messages::error(kDatabaseError + QStringLiteral("Не удалось загрузить запись!"));
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    ShowTaskStatus();
    DataChanged = false;
}

void TfrmTask::ShowTaskStatus()
{
    lblTaskStatus->setText(taskStatusText(chkDone->isChecked(), dteDateExpiration->text(), Clock::today()));
}

void TfrmTask::writeFields()
{
    auto set = [this](const char *name, const QString &text) {
        dtsTasks.fieldByName(QString::fromLatin1(name)).setAsString(text);
    };
    dtsTasks.fieldByName(QStringLiteral("tskDone")).setAsInteger(chkDone->isChecked() ? 1 : 0);
    set("tskDateReg", dteDateReg->text());
    set("tskDateExpiration", dteDateExpiration->text());
    set("tskGroup", cmbGroupTasks->currentText());
    set("tskDescription", ledDescription->text());
    set("tskResponsible", edtResponsible->text());
    set("tskExecutor", edtExecutor->text());
    set("tskNote", memNote->toPlainText());
    dtsTasks.post();
    dtsTasks.applyUpdates();
}

void TfrmTask::InsertTask()
{
    dtsTasks.setSQL(QStringLiteral("SELECT * FROM tblTasks WHERE 0"));
    dtsTasks.open();
    dtsTasks.append();
    writeFields();
}

void TfrmTask::UpdateTask()
{
    dtsTasks.edit();
    writeFields();
}

void TfrmTask::btnOkClick()
{
    const bool isNew = CurrentTaskID == 0;
    try {
        isNew ? InsertTask() : UpdateTask();
    } catch (const AppError &error) {
        // Nothing was written: the dialog stays open with what was typed.
        dtsTasks.cancel();
        Messages::error(kDatabaseError
                        + (isNew ? QStringLiteral("Не удалось сохранить новую запись!")
                                 : QStringLiteral("Не удалось изменить запись!"))
                        + QLatin1Char('\n') + error.text());
        return;
    }
    DataChanged = false;
    accept();
}

void TfrmTask::DataIsChange()
{
    DataChanged = true;
}

void TfrmTask::chkDoneChange()
{
    ShowTaskStatus();
    DataIsChange();
}

void TfrmTask::dteDateRegEditingDone(DateBox *Sender)
{
    if (Sender->isBlank())
        return;
    try {
        Conventions::dateFromText(Sender->text());
    } catch (const AppError &) {
        Messages::warning(QStringLiteral("Не верно введена дата!"));
        Sender->setText(QString());
        Sender->setFocus();
    }
}

bool TfrmTask::FormCloseQuery()
{
    if (!DataChanged)
        return true;
    if (!Messages::question(QStringLiteral("Закрыть окно без сохранения данных?")))
        return false;
    DataChanged = false;
    return true;
}

void TfrmTask::done(int result)
{
    if (result == QDialog::Rejected && !FormCloseQuery())
        return;
    dtsTasks.close();
    QDialog::done(result);
}

} // namespace Orven02
