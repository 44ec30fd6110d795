#pragma once

// The total time of an instruction's programme of topics.

#include <QString>
#include <QVariant>

namespace Orven02 {

// A duration as the programme counts it: whole minutes, a stored fraction
// rounded to the nearest minute (the editor itself takes whole minutes only).
int countedMinutes(const QVariant &storedDuration);

// " Общее время: 95 мин. (1 ч. 35 мин.)"
QString totalDurationText(int totalMinutes);

} // namespace Orven02
