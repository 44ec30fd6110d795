#pragma once

// The rules of the task list: which rows a filter shows, and the state
// picture and status text of a task by its deadline.

#include "data/dataset.h"

#include <QDate>
#include <QString>

#include <optional>

namespace Orven02 {

enum class TaskFilter { All, Done, NotDone, Group };

// The list's statement, always ordered by deadline. The group filter takes
// the group's text; the empty text shows the tasks without a group.
SqlCommand taskListQuery(TaskFilter filter, const QString &group);

// The picture of a row, by the task's state.
enum class TaskState { Done, MoreThanWeek, WithinWeek, DueOrOverdue };

// A task without a deadline that is not done has no picture.
std::optional<TaskState> taskState(bool done, const QString &deadline, QDate today);

// The editor's status line; empty when the deadline is not a date.
QString taskStatusText(bool done, const QString &deadline, QDate today);

} // namespace Orven02
