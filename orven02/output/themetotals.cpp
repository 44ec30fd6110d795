#include "themetotals.h"

#include <cmath>

namespace Orven02 {

int countedMinutes(const QVariant &storedDuration)
{
    return storedDuration.isNull() ? 0 : int(std::lround(storedDuration.toDouble()));
}

QString totalDurationText(int totalMinutes)
{
    return QStringLiteral(" Общее время: %1 мин. (%2 ч. %3 мин.)")
        .arg(totalMinutes)
        .arg(totalMinutes / 60)
        .arg(totalMinutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace Orven02
