/*
 * Turns a period kind and a date into a first and last day, lists the months such a stretch
 * touches, and writes a month's Russian title.
 */
#include "planperiod.h"

#include <array>

namespace Orven02 {

namespace {

const std::array<const char *, 12> kMonthNames{"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                                               "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};

QDate monthStart(QDate day)
{
    return QDate(day.year(), day.month(), 1);
}

QDate monthEnd(QDate start)
{
    return start.addMonths(1).addDays(-1);
}

} // namespace

QList<QDate> PlanPeriod::months() const
{
    QList<QDate> starts;
    if (!isValid())
        return starts;
    // Stepping from the first of the month keeps a partial one: 20 January to 5 March gives the
    // starts of January, February and March.
    for (QDate month = monthStart(from); month <= to; month = month.addMonths(1))
        starts << month;
    return starts;
}

PlanPeriod planPeriod(PlanPeriodKind kind, QDate today, QDate from, QDate to)
{
    const QDate month = monthStart(today);
    switch (kind) {
    case PlanPeriodKind::ThisMonth:
        return {month, monthEnd(month)};
    case PlanPeriodKind::NextMonth:
        return {month.addMonths(1), monthEnd(month.addMonths(1))};
    case PlanPeriodKind::Quarter: {
        // Integer division drops to the quarter's first month: August gives (8 - 1) / 3 * 3 + 1 =
        // 7, so 1 July to 30 September.
        const QDate first(today.year(), (today.month() - 1) / 3 * 3 + 1, 1);
        return {first, first.addMonths(3).addDays(-1)};
    }
    case PlanPeriodKind::Dates:
        break;
    }
    return {from, to};
}

QString monthTitle(QDate month)
{
    return QStringLiteral("%1 %2")
        .arg(QString::fromUtf8(kMonthNames.at(std::size_t(month.month() - 1))))
        .arg(month.year());
}

} // namespace Orven02
