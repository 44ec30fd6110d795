/*
 * Turns a pass date and a repetition period into days left, an urgency and a colour. Dates travel
 * as day numbers: the parser produces one from grid text, and the day counts take one back through
 * the shared conventions.
 */
#include "deadline.h"

#include "data/conventions.h"

#include <array>

namespace Orven02 {

namespace Deadline {

namespace {
constexpr qint64 kLastUrgentDay = 7;
} // namespace

qint64 elapsedDays(qint64 dayNumber, const QDateTime &now)
{
    return Conventions::wholeDaysBetween(Conventions::dateFromDayNumber(dayNumber), now);
}

qint64 daysLeft(qint64 period, qint64 dayNumber, const QDateTime &now)
{
    return period - elapsedDays(dayNumber, now);
}

Urgency urgencyOf(qint64 daysLeft)
{
    // The nearest limit is tested first, so overdue negatives land here too: -3 and 7 are urgent,
    // 8 and 30 approaching, 31 normal.
    if (daysLeft <= kLastUrgentDay)
        return Urgency::Urgent;
    if (daysLeft <= kDueSoonDays)
        return Urgency::Approaching;
    return Urgency::Normal;
}

QColor backgroundOf(Urgency urgency)
{
    switch (urgency) {
    case Urgency::Approaching:
        return QColor(99, 175, 208);
    case Urgency::Urgent:
        return QColor(255, 76, 0);
    case Urgency::Normal:
        break;
    }
    return {};
}

std::optional<qint64> dayNumberFromText(QStringView text)
{
    // day, month, year and how many digits each has
    std::array<int, 3> values{};
    std::array<int, 3> digits{};
    int part = 0;
    for (const QChar ch : text.trimmed()) {
        if (ch == u'.') {
            // Refusing the third dot here keeps part within the three-element arrays.
            if (++part == 3)
                return std::nullopt;
        } else if (ch >= u'0' && ch <= u'9') {
            // Four digits at most per part, so the value stays below 10000 and cannot overflow.
            if (++digits[part] > 4)
                return std::nullopt;
            values[part] = values[part] * 10 + (ch.unicode() - u'0');
        } else {
            return std::nullopt;
        }
    }
    // "1.2.2024" has digit counts 1, 1, 4 and passes; "01.02.24" and "1..2024" do not.
    const bool shaped = part == 2 && digits[0] >= 1 && digits[0] <= 2 && digits[1] >= 1 && digits[1] <= 2 && digits[2] == 4;
    if (!shaped)
        return std::nullopt;
    const QDate date(values[2], values[1], values[0]);
    // Catches well-shaped text that names no calendar day, such as 31.02.2024.
    if (!date.isValid())
        return std::nullopt;
    return Conventions::dayNumberFromDate(date);
}

} // namespace Deadline

} // namespace Orven02
