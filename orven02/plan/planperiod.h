#pragma once

// The stretch of days a training plan covers: this month, next month, the
// quarter of today, or dates the user gives.

#include <QDate>
#include <QList>
#include <QString>

namespace Orven02 {

enum class PlanPeriodKind { ThisMonth, NextMonth, Quarter, Dates };

struct PlanPeriod {
    QDate from;
    QDate to; // included

    bool isValid() const { return from.isValid() && to.isValid() && from <= to; }
    // The first day of each month the period touches, in order.
    QList<QDate> months() const;
};

// For Dates the given days are taken as they are; for the others today
// tells the month or quarter.
PlanPeriod planPeriod(PlanPeriodKind kind, QDate today, QDate from = {}, QDate to = {});

// "январь 2027".
QString monthTitle(QDate month);

} // namespace Orven02
