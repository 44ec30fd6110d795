#pragma once

// "План-график обучения и проверки знаний": per month of the plan's period
// and per instruction the persons due. A person overdue, due before the
// period or never passed stands in its first month.

#include "trainingplan.h"

#include <QStringList>

namespace Orven02 {

inline const QString kScheduleTitle = QStringLiteral("План-график обучения и проверки знаний");

struct ScheduleRow {
    int instruction = 0; // index into the control table
    // Per month of the period, the plan's entries due in it.
    QVector<QList<int>> byMonth;
};

class PlanSchedule {
public:
    explicit PlanSchedule(const TrainingPlan &plan);

    const TrainingPlan &plan() const { return m_plan; }
    const QList<QDate> &months() const { return m_months; }
    // Only the instructions somebody is due for.
    const QVector<ScheduleRow> &rows() const { return m_rows; }
    int total(const ScheduleRow &row) const;
    // The month a plan entry stands in.
    int monthOf(const PlanEntry &entry) const;
    // "Иванов И.И., Петров П.П." for the names of one cell.
    QString names(const QList<int> &entries) const;

private:
    const TrainingPlan &m_plan;
    QList<QDate> m_months;
    QVector<ScheduleRow> m_rows;
};

// "Инструктаж", a month title per month, "Всего".
QStringList scheduleCaptions(const PlanSchedule &schedule);

} // namespace Orven02
