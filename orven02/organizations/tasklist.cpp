/*
 * Builds the task list's SELECT and turns a task's done flag and deadline text into a picture or a
 * status line. Picture and status line both test the done flag first and then take the day count
 * from one helper, so they agree on what is a date and on which side of today it falls. Nothing
 * here opens a dataset or reads the clock: the caller runs the returned statement and passes today
 * in.
 */
#include "tasklist.h"

#include "data/apperror.h"
#include "data/conventions.h"

namespace Orven02 {

namespace {

// Positive before the deadline, 0 on the day itself, negative after it.
std::optional<qint64> daysLeft(const QString &deadline, QDate today)
{
    if (Conventions::isBlankDate(deadline))
        return std::nullopt;
    try {
        // Text that is not blank but cannot be read as a date gives the same empty result as a
        // blank one, so a bad value does not throw out of the list or the editor.
        return Conventions::daysFromToday(Conventions::dateFromText(deadline), today);
    } catch (const AppError &) {
        return std::nullopt;
    }
}

} // namespace

// Tasks without a deadline come first on every database (PostgreSQL would
// put them last).
SqlCommand taskListQuery(TaskFilter filter, const QString &group)
{
    switch (filter) {
    case TaskFilter::All:
        return {QStringLiteral("SELECT * FROM tblTasks ORDER BY tskDateExpiration NULLS FIRST"), {}};
    case TaskFilter::Done:
        return {QStringLiteral("SELECT * FROM tblTasks WHERE tskDone = 1 ORDER BY tskDateExpiration NULLS FIRST"), {}};
    case TaskFilter::NotDone:
        return {QStringLiteral("SELECT * FROM tblTasks WHERE tskDone = 0 ORDER BY tskDateExpiration NULLS FIRST"), {}};
    case TaskFilter::Group:
        break;
    }
    // An empty group is stored as NULL; the list shows it as the empty item.
    return {QStringLiteral(
                "SELECT * FROM tblTasks WHERE COALESCE(tskGroup, '') = ?1 ORDER BY tskDateExpiration NULLS FIRST"),
            {group}};
}

std::optional<TaskState> taskState(bool done, const QString &deadline, QDate today)
{
    if (done)
        return TaskState::Done;
    const std::optional<qint64> days = daysLeft(deadline, today);
    if (!days)
        return std::nullopt;
    if (*days <= 0)
        return TaskState::DueOrOverdue;
    // With today the 10th, a deadline on the 17th is 7 days off and still WithinWeek, while the
    // 18th gives 8 and MoreThanWeek.
    return *days <= 7 ? TaskState::WithinWeek : TaskState::MoreThanWeek;
}

QString taskStatusText(bool done, const QString &deadline, QDate today)
{
    if (done)
        return QStringLiteral("Задача выполнена!");
    const std::optional<qint64> days = daysLeft(deadline, today);
    if (!days)
        return QString();
    if (*days > 0)
        return QStringLiteral("Срок исполнения истекает через %1 дней.").arg(*days);
    return *days == 0 ? QStringLiteral("СРОК ЗАДАЧИ СЕГОДНЯ!") : QStringLiteral("СРОК ЗАДАЧИ ИСТЕК!");
}

} // namespace Orven02
