/*
 * Reads and writes rows of tblTasks through a dataset the caller lends. The reads and the row
 * write open it on their own statement and hold a ClosedAtEnd until they return or throw; marking
 * a task done runs an UPDATE directly. One function, taskOf, maps a row to a TaskRecord both for
 * readTask and for the comparison made before an existing row is written, so both records are
 * built alike.
 */
#include "taskstore.h"

#include "data/datasetaction.h"

namespace Orven02 {

namespace TaskStore {

namespace {

const QString kGroupsQuery = QStringLiteral("SELECT DISTINCT tskGroup FROM tblTasks");
// No row: the columns of a row to append.
const SqlCommand kNoTask{QStringLiteral("SELECT * FROM tblTasks WHERE 0"), {}};

SqlCommand taskQuery(qint64 taskID)
{
    return {QStringLiteral("SELECT * FROM tblTasks WHERE tskID = ?1"), {taskID}};
}

QString text(TSqlite3Dataset &dataset, const char *field)
{
    return dataset.fieldByName(QString::fromLatin1(field)).asString();
}

// The edited columns of the open row.
TaskRecord taskOf(TSqlite3Dataset &dataset)
{
    // The values follow the member order of TaskRecord, which is filled by position: two swapped
    // strings would compile and exchange their columns unnoticed. A tskDone other than 1 reads as
    // not done.
    return {text(dataset, "tskDateReg"),
            text(dataset, "tskDateExpiration"),
            text(dataset, "tskDescription"),
            text(dataset, "tskGroup"),
            text(dataset, "tskResponsible"),
            text(dataset, "tskExecutor"),
            text(dataset, "tskNote"),
            dataset.fieldByName(QStringLiteral("tskDone")).asInteger() == 1};
}

} // namespace

QStringList taskGroups(TSqlite3Dataset &dataset)
{
    openOn(dataset, kTable, {kGroupsQuery, {}});
    const ClosedAtEnd closed(dataset);
    QStringList groups;
    for (dataset.first(); !dataset.eof(); dataset.next())
        groups << text(dataset, "tskGroup");
    return groups;
}

std::optional<TaskRecord> readTask(TSqlite3Dataset &dataset, qint64 taskID)
{
    openOn(dataset, kTable, taskQuery(taskID));
    const ClosedAtEnd closed(dataset);
    if (dataset.recordCount() == 0)
        return std::nullopt;
    return taskOf(dataset);
}

void writeTask(TSqlite3Dataset &dataset, const TaskRecord &task, qint64 taskID, const TaskRecord &shown)
{
    // Stands before the opening, unlike in the reads, so it is also in force when the opening
    // itself throws, as it does for a row changed meanwhile.
    const ClosedAtEnd closed(dataset);
    // The query without rows only supplies the columns here; shown plays no part for a new task.
    if (taskID == 0)
        openRowToWrite(dataset, kTable, kNoTask, true);
    else
        openShownRowToWrite(dataset, kTable, taskQuery(taskID), shown, taskOf);
    auto set = [&dataset](const char *field, const QString &value) {
        dataset.fieldByName(QString::fromLatin1(field)).setAsString(value);
    };
    dataset.fieldByName(QStringLiteral("tskDone")).setAsInteger(task.Done ? 1 : 0);
    set("tskDateReg", task.DateReg);
    set("tskDateExpiration", task.DateExpiration);
    set("tskGroup", task.Group);
    set("tskDescription", task.Description);
    set("tskResponsible", task.Responsible);
    set("tskExecutor", task.Executor);
    set("tskNote", task.Note);
    // post() completes the row in the dataset and applyUpdates() then sends it to the database, so
    // the order matters.
    dataset.post();
    dataset.applyUpdates();
}

void markTaskDone(TSqlite3Dataset &dataset, qint64 taskID)
{
    // Sets one column and compares nothing with what an editor showed; an unknown taskID matches
    // no row and changes nothing.
    dataset.execSQL(QStringLiteral("UPDATE tblTasks SET tskDone = 1 WHERE tskID = ?1"), {taskID});
}

} // namespace TaskStore

} // namespace Orven02
