#pragma once

// The total time of an instruction's programme of topics, and the ways the
// page, the programme and the protocol write it.

#include <QString>
#include <QVariant>

namespace Orven02 {

// A duration as the programme counts it: whole minutes, a stored fraction
// rounded to the nearest minute (the editor itself takes whole minutes only).
int countedMinutes(const QVariant &storedDuration);

// " Общее время: 95 мин. (1 ч. 35 мин.)"
QString totalDurationText(int totalMinutes);
// "1 ч. 35 мин.": the programme's total.
QString programmeTotalText(int totalMinutes);
// "в объеме 1 час.35 мин.", or "в объеме ______часов" for 0: the protocol's volume.
QString protocolVolumeText(int totalMinutes);

} // namespace Orven02
