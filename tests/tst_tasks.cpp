// The task list on the first page and the task editor.

#include "controls.h"
#include "data/conventions.h"
#include "data/dataset.h"
#include "kit/appsettings.h"
#include "kit/handover.h"
#include "organizations/mdlTask.h"
#include "organizations/pageorganization.h"
#include "organizations/tasklist.h"
#include "organizations/taskstore.h"
#include "programfolder.h"
#include "programstate.h"
#include "recordingframe.h"
#include "scriptedmessages.h"
#include "system/clock.h"
#include "testmain.h"
#include "typing.h"
#include "ui/datagrid.h"
#include "ui/datebox.h"
#include "ui/dialogrunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <memory>

using namespace Orven02;

// Tests the task list of the first page, the task editor and the functions below them that store a
// task and judge its deadline. Each test gets its own program folder and a clock held at kToday,
// so registration dates and remaining days come out the same on each run. Rows are written
// straight into tblTasks, the page or the editor is driven through its controls, and the result is
// read back from the grid and by SQL. Handlers and answers are set before the click that opens a
// dialog or a question.
Q_DECLARE_METATYPE(std::optional<TaskState>)

namespace {
// The expected deadlines are written out as dates around this day, so changing it means
// recalculating them: 17.03.2024 counts as "in 7 days" because today is the 10th.
const QDate kToday(2024, 3, 10);
}

// The folder is the one thing kept in a member. Pages, frames and message scripts are locals of
// each test and are gone before cleanup removes the folder.
class TestTasks : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;

    QVariant stored(const QString &sql, const QVariantList &params = {}) { return m_folder->stored(sql, params); }

    // Inserts past the editor and TaskStore, so a test can start from a row that neither of them
    // has touched. The deadline is a day number, as the column keeps it, and not a date text. The
    // first row added to the fresh table gets tskID 1, which later tests rely on.
    void addTask(const QString &description, const QVariant &group, qint64 dueDay, int done = 0)
    {
        TSqlite3Dataset ds;
        ds.setFileName(m_folder->databasePath());
        ds.execSQL("INSERT INTO tblTasks (tskDescription, tskGroup, tskDateExpiration, tskDone) "
                   "VALUES (?1, ?2, ?3, ?4)",
                   {description, group, dueDay, done});
    }

    // Turns a record into a list of texts, so that one QCOMPARE covers all the fields named here
    // and reports the first that differs. A field added to TaskRecord has to be added here too, or
    // the round trip test would not notice its loss.
    static QStringList fields(const TaskRecord &task)
    {
        return {task.DateReg,     task.DateExpiration, task.Description, task.Group,
                task.Responsible, task.Executor,       task.Note,        task.Done ? "done" : "not done"};
    }

    static QStringList shownDescriptions(const PageOrganization &page)
    {
        QStringList shown;
        const DataGrid *tasks = control<DataGrid>(&page, "grdTasks");
        for (int row = 0; row < tasks->rowCountLoaded(); ++row)
            shown << tasks->text(row, QStringLiteral("tskDescription"));
        return shown;
    }

private slots:
    // Settings start from their defaults with just the database path filled in. The editor tests
    // hand no path to TfrmTask, unlike the page, which is told through setDatabase.
    void init()
    {
        resetProgramState();
        m_folder = std::make_unique<ProgramFolder>();
        AppSetings = TAppSetings();
        AppSetings.DataBasePath = m_folder->databasePath();
        // Set before any page or editor exists, because the editor proposes today's date and works
        // out the remaining days from it.
        Clock::setFixedNow(QDateTime(kToday, QTime(9, 0)));
    }
    void cleanup()
    {
        // The handlers set by the tests capture local variables by reference. Qt Test calls
        // cleanup even when a check has failed and left the test early, so no handler outlives the
        // variables it points to.
        DialogRunner::setHandler({});
        Clock::setFixedNow(std::nullopt);
        m_folder.reset();
    }

    void stateByDeadline_data()
    {
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("deadline");
        // An optional state can be a test column just because the type was declared as a metatype
        // at the top of the file.
        QTest::addColumn<std::optional<TaskState>>("state");
        QTest::addColumn<QString>("status");
        QTest::newRow("tomorrow") << false << "11.03.2024" << std::optional(TaskState::WithinWeek)
                                  << "Срок исполнения истекает через 1 дней.";
        // The week includes its last day: 17 minus 10 is 7 and still counts as within the week,
        // while the 18th gives 8 and falls into the next state.
        QTest::newRow("in 7 days") << false << "17.03.2024" << std::optional(TaskState::WithinWeek)
                                   << "Срок исполнения истекает через 7 дней.";
        QTest::newRow("in 8 days") << false << "18.03.2024" << std::optional(TaskState::MoreThanWeek)
                                   << "Срок исполнения истекает через 8 дней.";
        QTest::newRow("today") << false << "10.03.2024" << std::optional(TaskState::DueOrOverdue)
                               << "СРОК ЗАДАЧИ СЕГОДНЯ!";
        // Today and yesterday share one state but not one text, so the text cannot be derived from
        // the state alone.
        QTest::newRow("yesterday") << false << "09.03.2024" << std::optional(TaskState::DueOrOverdue)
                                   << "СРОК ЗАДАЧИ ИСТЕК!";
        // Done is judged before the deadline; a finished task does not turn overdue, however old
        // its date.
        QTest::newRow("done, overdue") << true << "01.01.2020" << std::optional(TaskState::Done) << "Задача выполнена!";
        // Without a deadline there is no state at all, which is why the result is an optional, and
        // the text is empty.
        QTest::newRow("no deadline") << false << "" << std::optional<TaskState>() << "";
    }
    void stateByDeadline()
    {
        QFETCH(bool, done);
        QFETCH(QString, deadline);
        QFETCH(std::optional<TaskState>, state);
        QFETCH(QString, status);
        QCOMPARE(taskState(done, deadline, kToday), state);
        QCOMPARE(taskStatusText(done, deadline, kToday), status);
    }

    void filtersAndGroups()
    {
        const qint64 today = Conventions::dayNumberFromDate(kToday);
        // The rows go in out of order on purpose. By deadline they come out at -3, +1, +5 and +20
        // days, the order expected in the grid.
        addTask("склад, поздняя", "Склад", today + 20);
        addTask("без группы", QVariant(), today + 5);
        addTask("офис, выполнена", "Офис", today - 3, 1);
        addTask("склад, ранняя", "Склад", today + 1);
        RecordingFrame frame;
        PageOrganization page(frame);
        page.setDatabase(m_folder->databasePath());
        page.LoadTasks(true);

        QCOMPARE(shownDescriptions(page),
                 (QStringList{"офис, выполнена", "склад, ранняя", "без группы", "склад, поздняя"}));
        QComboBox *group = control<QComboBox>(&page, "cmbGroupTask");
        QStringList groups;
        for (int i = 0; i < group->count(); ++i)
            groups << group->itemText(i);
        // The group box lists each group once, in the order the groups were first inserted and not
        // by name. The task without a group adds an empty item between the other two.
        QCOMPARE(groups, (QStringList{"Склад", "", "Офис"}));
        // Nothing is selected after loading; a group preselected here would suggest a filter that
        // is not in force.
        QCOMPARE(group->currentIndex(), -1);

        control<QRadioButton>(&page, "optDoneTask")->click();
        QCOMPARE(shownDescriptions(page), QStringList{"офис, выполнена"});
        control<QRadioButton>(&page, "optNotDoneTask")->click();
        QCOMPARE(shownDescriptions(page).size(), 3);

        control<QRadioButton>(&page, "optGroup")->click(); // picks the first group
        QCOMPARE(group->currentText(), QString("Склад"));
        QCOMPARE(shownDescriptions(page), (QStringList{"склад, ранняя", "склад, поздняя"}));
        // The selection moves to the empty item, but the grid keeps the previous group until
        // somebody calls LoadTasks. The explicit call below then shows the task without a group,
        // so the empty item does work as a filter.
        group->setCurrentIndex(1); // the empty group: nothing reloads on an empty text
        QCOMPARE(shownDescriptions(page), (QStringList{"склад, ранняя", "склад, поздняя"}));
        page.LoadTasks(false);
        QCOMPARE(shownDescriptions(page), QStringList{"без группы"});
    }

    void newTaskThroughTheEditor()
    {
        RecordingFrame frame;
        ScriptedMessages messages;
        PageOrganization page(frame);
        page.setDatabase(m_folder->databasePath());
        page.LoadTasks(true);
        QStringList caption;
        // The handler plays the user while the command waits for the dialog. Title and status are
        // noted here because the status has changed to "Готово" by the time the click returns.
        DialogRunner::setHandler([&](QDialog &dialog) {
            caption << dialog.windowTitle() << frame.statuses.last();
            control<QLineEdit>(&dialog, "ledDescription")->setText("Проверить огнетушители");
            control<QComboBox>(&dialog, "cmbGroupTasks")->setCurrentText("Пожарная безопасность");
            control<DateBox>(&dialog, "dteDateExpiration")->setText("20.03.2024");
            control<QPushButton>(&dialog, "btnOk")->click();
            return dialog.result();
        });
        control<QToolButton>(&page, "tbtnNewTask")->click();

        QCOMPARE(caption, (QStringList{"Создать новую задачу", "Добавить новую задачу..."}));
        QCOMPARE(frame.statuses.last(), QString("Готово"));
        QCOMPARE(shownDescriptions(page), QStringList{"Проверить огнетушители"});
        // Nobody typed a registration date, so the stored day has to come from the editor, which
        // takes it from the fixed clock. A new task also starts as not done.
        QCOMPARE(stored("SELECT tskDateReg FROM tblTasks"), QVariant(qlonglong(Conventions::dayNumberFromDate(kToday))));
        QCOMPARE(stored("SELECT tskDone FROM tblTasks"), QVariant(qlonglong(0)));
        // The group was typed in the editor and existed nowhere before, so finding it in the
        // page's box shows that saving refreshes the groups along with the list.
        QCOMPARE(control<QComboBox>(&page, "cmbGroupTask")->findText("Пожарная безопасность"), 0);
        QVERIFY(messages.shown().isEmpty());
    }

    // The selection follows the task and not the row number. вторая moves from row 1 to row 2,
    // since 1 April is later than the deadline of третья on 13 March, and the current row moves
    // with it.
    void editReselectsTheRow()
    {
        const qint64 today = Conventions::dayNumberFromDate(kToday);
        addTask("первая", "А", today + 1);
        addTask("вторая", "А", today + 2);
        addTask("третья", "А", today + 3);
        RecordingFrame frame;
        ScriptedMessages messages;
        PageOrganization page(frame);
        page.setDatabase(m_folder->databasePath());
        page.LoadTasks(true);
        DataGrid *tasks = control<DataGrid>(&page, "grdTasks");
        tasks->setCurrentRowIndex(1);
        DialogRunner::setHandler([&](QDialog &dialog) {
            control<DateBox>(&dialog, "dteDateExpiration")->setText("01.04.2024"); // now the last by deadline
            control<QPushButton>(&dialog, "btnOk")->click();
            return dialog.result();
        });
        control<QToolButton>(&page, "tbtnEditTask")->click();
        QCOMPARE(shownDescriptions(page), (QStringList{"первая", "третья", "вторая"}));
        QCOMPARE(tasks->currentRowIndex(), 2);
        QCOMPARE(frame.statuses, (QStringList{"Изменить задачу...", "Готово"}));
    }

    void editorShowsTheStoredTask()
    {
        addTask("сдать отчёт", "Отчёты", Conventions::dayNumberFromDate(kToday));
        // The editor takes the task from this variable. It is set before the constructor runs,
        // since the title and the boxes are checked right after it; the one row in the fresh table
        // has id 1.
        CurrentTaskID = 1;
        ScriptedMessages messages;
        TfrmTask task;
        const QLabel *status = control<QLabel>(&task, "lblTaskStatus");
        QCOMPARE(task.windowTitle(), QString("Изменить задачу"));
        QCOMPARE(control<QLineEdit>(&task, "ledDescription")->text(), QString("сдать отчёт"));
        QCOMPARE(control<DateBox>(&task, "dteDateExpiration")->text(), QString("10.03.2024"));
        QCOMPARE(status->text(), QString("СРОК ЗАДАЧИ СЕГОДНЯ!"));
        // Filling the boxes from the database must not count as a change, or closing an untouched
        // editor would ask about saving. Ticking the box does count, and it updates the status
        // line at once, before anything is saved.
        QVERIFY(!task.dataChanged());
        control<QCheckBox>(&task, "chkDone")->click();
        QCOMPARE(status->text(), QString("Задача выполнена!"));
        QVERIFY(task.dataChanged());
    }

    void storeWritesAndReadsBackEveryField()
    {
        TSqlite3Dataset dataset;
        dataset.setFileName(m_folder->databasePath());
        // The note holds a line break to show that it survives storing. Both dates are texts here,
        // while the column keeps day numbers, so they are converted on the way in and back again.
        const TaskRecord written{"01.03.2024", "15.03.2024",  "Проверить огнетушители", "Пожарная безопасность",
                                 "Иванов И.И.", "Петров П.П.", "склад\nи офис",          true};
        // Id 0 adds a new row, and there is no earlier record to pass along. The update further
        // down gives id 1 and the record as it was read.
        TaskStore::writeTask(dataset, written, 0, {});
        // The store leaves the dataset closed after writing and after reading, so one dataset can
        // serve several calls in a row.
        QVERIFY(!dataset.active());
        QCOMPARE(stored("SELECT tskDateExpiration FROM tblTasks WHERE tskID = 1"),
                 QVariant(qlonglong(Conventions::dayNumberFromDate(QDate(2024, 3, 15)))));
        const std::optional<TaskRecord> read = TaskStore::readTask(dataset, 1);
        // Has to come before the record is used, because reading an empty optional through the
        // star operator is undefined.
        QVERIFY(read);
        QCOMPARE(fields(*read), fields(written));

        TaskRecord changed = written;
        changed.Description = "Заменить огнетушители";
        // An emptied group and a mark taken back are the cases an update could skip by writing
        // just the fields that are filled.
        changed.Group.clear();
        changed.Done = false;
        TaskStore::writeTask(dataset, changed, 1, *read);
        // Still one row: the update has changed the task and not added a second one.
        QCOMPARE(stored("SELECT COUNT(*) FROM tblTasks"), QVariant(qlonglong(1)));
        QCOMPARE(fields(TaskStore::readTask(dataset, 1).value()), fields(changed));
        // An id without a row gives an empty optional, not a record with empty fields.
        QVERIFY(!TaskStore::readTask(dataset, 2));
        QVERIFY(!dataset.active());
    }

    void closingAfterTypingAsks()
    {
        ScriptedMessages messages;
        TfrmTask task;
        task.show();
        QLineEdit *description = control<QLineEdit>(&task, "ledDescription");
        description->setText("набранный текст");
        // Cancel leaves the editor open with the text untouched. The next answer, No, closes it
        // and drops the text, so the table stays empty.
        messages.answerWithCancel({Answer::Cancel});
        control<QPushButton>(&task, "btnClose")->click();
        QVERIFY(task.isVisible());
        QCOMPARE(description->text(), QString("набранный текст"));
        QCOMPARE(messages.texts(), QStringList{"Сохранить изменения?"});

        messages.answerWithCancel({Answer::No});
        QTest::keyClick(&task, Qt::Key_Escape);
        QVERIFY(!task.isVisible());
        QCOMPARE(stored("SELECT COUNT(*) FROM tblTasks"), QVariant(qlonglong(0)));
    }

    // A hurried user types the date short and clicks "OK": a date is saved
    // as such, a typing error is named at its box and saves nothing.
    void typedDateIsSavedOrNamed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("storedDay");
        QTest::addColumn<QStringList>("warnings");
        // A short date with a two-digit year is completed, so 1.2.21 is stored as the day number
        // of 1 February 2021. An impossible date stores no row, and the empty value stands for
        // that.
        QTest::newRow("short year") << "1.2.21" << QVariant(qlonglong(Conventions::dayNumberFromDate(QDate(2021, 2, 1))))
                                    << QStringList();
        QTest::newRow("no such day") << "31.02.2024" << QVariant()
                                     << QStringList{"Не верно введена дата!\n31.02.2024 — такой даты нет"};
    }
    void typedDateIsSavedOrNamed()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, storedDay);
        QFETCH(QStringList, warnings);
        ScriptedMessages messages;
        TfrmTask task;
        task.show();
        task.activateWindow();
        // A widget gets the keyboard focus just in an active window, and the date is checked in
        // connection with the focus leaving its box. Without this wait the typing could miss the
        // box.
        QVERIFY(QTest::qWaitForWindowActive(&task));
        control<QLineEdit>(&task, "ledDescription")->setText("проверить огнетушители");
        QLineEdit *registered = control<DateBox>(&task, "dteDateReg")->lineEdit();
        registered->setFocus();
        retype(registered, typed);
        // A mouse click takes the same path through the event system as a user's click, while
        // click() would press the button directly.
        QTest::mouseClick(control<QPushButton>(&task, "btnOk"), Qt::LeftButton);
        // Leaving the box and pressing OK may both look at the date, yet the user is told once. A
        // second warning would make the lists differ.
        QCOMPARE(messages.texts(), warnings);
        QCOMPARE(stored("SELECT tskDateReg FROM tblTasks"), storedDay);
        QCOMPARE(task.isVisible(), !warnings.isEmpty());
        if (!warnings.isEmpty()) {
            // After the refusal the cursor is back in the faulty box with the typed text kept, so
            // the user can correct it without typing it again.
            QVERIFY(registered->hasFocus());
            QCOMPARE(registered->text(), typed);
        }
    }

    // Named when the box was left (a real warning box then swallows the
    // click that left it), the date is named again by the save the close
    // question leads to, which stays refused.
    void wrongDateNamedOnLeavingIsNamedAgainOnSave()
    {
        ScriptedMessages messages;
        TfrmTask task;
        task.show();
        task.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&task));
        QLineEdit *registered = control<DateBox>(&task, "dteDateReg")->lineEdit();
        registered->setFocus();
        retype(registered, "31.02.2024");
        QTest::keyClick(registered, Qt::Key_Tab);
        QCOMPARE(messages.texts(), QStringList{"Не верно введена дата!\n31.02.2024 — такой даты нет"});
        // Lets events queued by the focus change run before the messages are cleared, so that a
        // late one cannot be mistaken for an outcome of the Escape that follows.
        QCoreApplication::processEvents();

        messages.clear();
        // Yes leads into the save, which checks the date afresh although it has been named before.
        // The question is thus followed by the same warning, the editor stays open and no row is
        // written.
        messages.answerWithCancel({Answer::Yes});
        QTest::keyClick(&task, Qt::Key_Escape);
        QCOMPARE(messages.texts(),
                 (QStringList{"Сохранить изменения?", "Не верно введена дата!\n31.02.2024 — такой даты нет"}));
        QVERIFY(task.isVisible());
        QCOMPARE(stored("SELECT COUNT(*) FROM tblTasks").toInt(), 0);
    }

    // A shown editor destroyed without closing runs none of its handlers:
    // the date box losing the focus as the dialog goes calls nothing back.
    void destroyedShownEditorRunsNoHandler()
    {
        ScriptedMessages messages;
        // Held by a pointer so that the test can destroy the shown editor at a chosen moment. The
        // message script is declared earlier and outlives it, ready to record a warning given
        // during destruction.
        auto task = std::make_unique<TfrmTask>();
        task->show();
        task->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(task.get()));
        DateBox *deadline = control<DateBox>(task.get(), "dteDateExpiration");
        deadline->setFocus();
        QTRY_VERIFY(deadline->hasFocus());
        // An impossible date in the box that has the focus is what would cause a warning if the
        // loss of focus were still handled while the dialog is destroyed.
        deadline->setText("31.02.2024");
        task.reset();
        QCOMPARE(messages.texts(), QStringList());
    }

    void refusedSaveKeepsTheEditorOpen()
    {
        TSqlite3Dataset ds;
        ds.setFileName(m_folder->databasePath());
        // The trigger makes each insert fail with a text of its own. The error has to begin with
        // the program's sentence and also contain this text, so the database's reason reaches the
        // user.
        ds.execSQL("CREATE TRIGGER refuse BEFORE INSERT ON tblTasks BEGIN SELECT RAISE(ABORT, 'диск полон'); END");
        ScriptedMessages messages;
        TfrmTask task;
        task.show();
        QLineEdit *description = control<QLineEdit>(&task, "ledDescription");
        description->setText("не сохранится");
        control<QPushButton>(&task, "btnOk")->click();
        QVERIFY(task.isVisible());
        QCOMPARE(description->text(), QString("не сохранится"));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QVERIFY(messages.texts().first().startsWith("Ошибка базы данных!\nНе удалось сохранить новую запись!"));
        QVERIFY(messages.texts().first().contains("диск полон"));
        // The failed save must not mark the data as saved; otherwise closing the editor would drop
        // the text without a question.
        QVERIFY(task.dataChanged());
    }

    // Two engineers on one database: the editor does not write over a task
    // someone else changed or deleted after the editor read it.
    void anotherUsersChangeIsNotOverwritten_data()
    {
        // The other user's change is an SQL statement, and the expected row is written as
        // description, done mark and executor joined by bars. "сдать отчёт|1|" thus means done,
        // with no executor and the description as it was before the editing.
        QTest::addColumn<QString>("otherUser");
        QTest::addColumn<QString>("rowsAfter");
        QTest::newRow("marked done") << "UPDATE tblTasks SET tskDone = 1" << "сдать отчёт|1|";
        QTest::newRow("executor set") << "UPDATE tblTasks SET tskExecutor = 'Петров П.П.'"
                                      << "сдать отчёт|0|Петров П.П.";
        QTest::newRow("deleted") << "DELETE FROM tblTasks" << "";
    }
    void anotherUsersChangeIsNotOverwritten()
    {
        QFETCH(QString, otherUser);
        QFETCH(QString, rowsAfter);
        addTask("сдать отчёт", "Отчёты", Conventions::dayNumberFromDate(kToday));
        CurrentTaskID = 1;
        ScriptedMessages messages;
        TfrmTask task;
        task.show();
        QVERIFY(QTest::qWaitForWindowExposed(&task));
        QLineEdit *description = control<QLineEdit>(&task, "ledDescription");
        description->setText("сдать годовой отчёт");
        // The order matters: the editor has read the task by now but has not yet saved it. A
        // change made before the editor was built would simply be read as the current state.
        m_folder->exec(otherUser);
        control<QPushButton>(&task, "btnOk")->click();

        QVERIFY2(onlyRowChangedRefusal(messages), qPrintable(messages.texts().join('\n')));
        QVERIFY(task.isVisible());
        QCOMPARE(description->text(), QString("сдать годовой отчёт"));
        // group_concat over no rows gives NULL, which the outer IFNULL turns into the empty text
        // expected after a deletion. That case also shows that the save does not bring the deleted
        // task back as a new row.
        QCOMPARE(stored("SELECT IFNULL(group_concat(tskDescription || '|' || tskDone || '|' || "
                        "IFNULL(tskExecutor, '')), '') FROM tblTasks"),
                 QVariant(rowsAfter));
    }

    // A task someone else changed after the list was read is not deleted:
    // the refusal is told, the list shows the task as it now is, and the
    // next deletion takes that task, no other.
    void anotherUsersChangeIsNotDeleted()
    {
        addTask("оставить", "А", 45000);
        addTask("удалить", "Б", 45001);
        RecordingFrame frame;
        ScriptedMessages messages;
        PageOrganization page(frame);
        page.setDatabase(m_folder->databasePath());
        page.LoadTasks(true);
        // Runs after LoadTasks, so the page still holds the old description while the row already
        // has the new one. The second task has the later deadline and therefore stands on row 1.
        m_folder->exec("UPDATE tblTasks SET tskDescription = 'удалить, изменено' WHERE tskID = 2");

        DataGrid *tasks = control<DataGrid>(&page, "grdTasks");
        QToolButton *remove = control<QToolButton>(&page, "tbtnDeleteTask");
        // One answer for each deletion. The first click shows the question and then the refusal,
        // which makes the two messages counted below.
        messages.answerQuestions({true, true});
        tasks->setCurrentRowIndex(1);
        remove->click();
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown().last().kind, MessageKind::Error);
        QVERIFY2(messages.texts().last().startsWith("Запись изменена другим пользователем"),
                 qPrintable(messages.texts().last()));
        QCOMPARE(stored("SELECT COUNT(*) FROM tblTasks"), QVariant(qlonglong(2)));
        QCOMPARE(shownDescriptions(page), (QStringList{"оставить", "удалить, изменено"}));

        tasks->setCurrentRowIndex(1);
        remove->click();
        // The question comes last, with the changed description, so no refusal followed it: the
        // list was read anew after the first attempt, and this deletion works from that state.
        QCOMPARE(messages.texts().last(), QString("Удалить запись:\nудалить, изменено?"));
        QCOMPARE(stored("SELECT group_concat(tskDescription) FROM tblTasks"), QVariant("оставить"));
        QCOMPARE(shownDescriptions(page), QStringList{"оставить"});
    }

    void markAndDelete()
    {
        addTask("пометить", "А", 45000);
        addTask("удалить", "Б", 45001);
        RecordingFrame frame;
        ScriptedMessages messages;
        PageOrganization page(frame);
        page.setDatabase(m_folder->databasePath());
        page.LoadTasks(true);

        DataGrid *tasks = control<DataGrid>(&page, "grdTasks");
        QToolButton *remove = control<QToolButton>(&page, "tbtnDeleteTask");
        // The answers are used up in the order of the questions: Yes to the mark, No to the first
        // deletion, Yes to the second. Another question in between would shift them.
        messages.answerQuestions({true, false, true});
        control<QToolButton>(&page, "tbtnMarkTask")->click();
        QCOMPARE(stored("SELECT tskDone FROM tblTasks WHERE tskID = 1"), QVariant(qlonglong(1)));

        // The mark went to the task on row 0, which is current after loading. The row is set anew
        // before each deletion, so the test does not depend on where marking or a refused question
        // leaves the selection.
        tasks->setCurrentRowIndex(1);
        remove->click(); // answered No
        QCOMPARE(stored("SELECT COUNT(*) FROM tblTasks"), QVariant(qlonglong(2)));
        tasks->setCurrentRowIndex(1);
        remove->click();
        QCOMPARE(stored("SELECT COUNT(*) FROM tblTasks"), QVariant(qlonglong(1)));
        QCOMPARE(shownDescriptions(page), QStringList{"пометить"});
        // Three questions and nothing else: a successful mark or deletion reports no message of
        // its own.
        QCOMPARE(messages.texts(), (QStringList{"Пометить задачу:\n\"пометить\"\nкак выполненную?",
                                                "Удалить запись:\nудалить?", "Удалить запись:\nудалить?"}));
    }
};

ORVEN_TEST_MAIN(TestTasks)
#include "tst_tasks.moc"
