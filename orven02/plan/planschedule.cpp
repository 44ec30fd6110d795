/*
 * Lays a plan's entries out as rows of instructions by months, each cell holding indexes into the
 * plan's entries. The constructor fills the rows and the other methods read them. The plan is kept
 * by reference, so it must outlive the schedule.
 */
#include "planschedule.h"

#include "data/conventions.h"

namespace Orven02 {

PlanSchedule::PlanSchedule(const TrainingPlan &plan) : m_plan(plan), m_months(plan.scope().period.months())
{
    for (int index = 0; index < plan.entries().size(); ++index) {
        const PlanEntry &entry = plan.entries().at(index);
        // Comparing with the last row alone needs entries grouped by instruction; a scattered
        // instruction would get several rows.
        if (m_rows.isEmpty() || m_rows.constLast().instruction != entry.instruction)
            m_rows.append({entry.instruction, QVector<QList<int>>(m_months.size())});
        m_rows.last().byMonth[monthOf(entry)].append(index);
    }
}

int PlanSchedule::total(const ScheduleRow &row) const
{
    int count = 0;
    for (const QList<int> &month : row.byMonth)
        count += int(month.size());
    return count;
}

int PlanSchedule::monthOf(const PlanEntry &entry) const
{
    if (!entry.due || m_months.isEmpty())
        return 0;
    // Going back from the last month finds the latest start not after the due day; earlier days
    // fall through to 0.
    for (int month = int(m_months.size()) - 1; month > 0; --month)
        if (*entry.due >= m_months.at(month))
            return month;
    return 0;
}

QString PlanSchedule::names(const QList<int> &entries) const
{
    QStringList names;
    for (int index : entries)
        names << Conventions::ShortFIO(m_plan.table().persons().at(m_plan.entries().at(index).person).name);
    return names.join(QStringLiteral(", "));
}

QStringList scheduleCaptions(const PlanSchedule &schedule)
{
    QStringList captions{QStringLiteral("Инструктаж")};
    for (const QDate &month : schedule.months())
        captions << monthTitle(month);
    return captions << QStringLiteral("Всего");
}

} // namespace Orven02
