#pragma once

// The tasks in the database (tblTasks): one task as its editor shows and
// writes it, the groups in use, and marking a task done. Writes throw the
// database's error when it refuses, and then nothing of them is written.

#include "data/dataset.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Orven02 {

struct TaskRecord {
    QString DateReg; // dd.mm.yyyy as the date box shows it
    QString DateExpiration;
    QString Description;
    QString Group;
    QString Responsible;
    QString Executor;
    QString Note;
    bool Done = false;

    friend bool operator==(const TaskRecord &, const TaskRecord &) = default;
};

namespace TaskStore {

inline const QString kTable = QStringLiteral("tblTasks");

// Every group the tasks carry, once each, in the order the database gives.
QStringList taskGroups(TSqlite3Dataset &dataset);

// Nothing when there is no such row.
std::optional<TaskRecord> readTask(TSqlite3Dataset &dataset, qint64 taskID);
// A new task (taskID 0) or the task taskID. An existing row is written only
// while it still holds what the editor showed (shown): changed or deleted
// meanwhile, it is refused with DbRowChangedError.
void writeTask(TSqlite3Dataset &dataset, const TaskRecord &task, qint64 taskID, const TaskRecord &shown);

void markTaskDone(TSqlite3Dataset &dataset, qint64 taskID);

} // namespace TaskStore

} // namespace Orven02
