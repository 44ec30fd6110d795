/*
 * Writes a total of whole minutes as hours and minutes in three wordings; the minutes are padded
 * to two digits in each, so 65 reads as 1 and 05.
 */
#include "themetotals.h"

#include <cmath>

namespace Orven02 {

namespace {

QString twoDigitMinutes(int totalMinutes)
{
    return QStringLiteral("%1").arg(totalMinutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

int countedMinutes(const QVariant &storedDuration)
{
    // A missing duration counts as 0. Halves round away from zero, so 2.5 becomes 3.
    return storedDuration.isNull() ? 0 : int(std::lround(storedDuration.toDouble()));
}

QString totalDurationText(int totalMinutes)
{
    return QStringLiteral(" Общее время: %1 мин. (%2 ч. %3 мин.)")
        .arg(totalMinutes)
        .arg(totalMinutes / 60)
        .arg(twoDigitMinutes(totalMinutes));
}

QString programmeTotalText(int totalMinutes)
{
    return QStringLiteral("%1 ч. %2 мин.").arg(totalMinutes / 60).arg(twoDigitMinutes(totalMinutes));
}

QString protocolVolumeText(int totalMinutes)
{
    if (totalMinutes == 0)
        return QStringLiteral("в объеме ______часов");
    return QStringLiteral("в объеме %1 час.%2 мин.").arg(totalMinutes / 60).arg(twoDigitMinutes(totalMinutes));
}

} // namespace Orven02
