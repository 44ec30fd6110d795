#pragma once

// When an instruction falls due again: the days left from a pass date and
// the instruction's period, and how urgent a number of days left is (for a
// control cell's colour and for the messages about deadlines and documents).

#include <QColor>
#include <QDateTime>
#include <QStringView>

#include <optional>

namespace Orven02 {

namespace Deadline {

// A deadline this many days away or nearer is "due soon".
constexpr qint64 kDueSoonDays = 30;

enum class Urgency {
    Normal,      // 31 days or more left
    Approaching, // 8 to 30 days left
    Urgent,      // 7 days or less, overdue included
};

// Whole days between the day's midnight and the moment, without sign,
// counted on the calendar.
qint64 elapsedDays(qint64 dayNumber, const QDateTime &now);

// The period less the elapsed days; negative once overdue.
qint64 daysLeft(qint64 period, qint64 dayNumber, const QDateTime &now);

Urgency urgencyOf(qint64 daysLeft);

// Invalid for Normal: the grid's own background.
QColor backgroundOf(Urgency urgency);

// A dd.mm.yyyy text (one-digit day and month accepted) as a day number;
// nothing for any other text. Cheap enough to run over a whole grid.
std::optional<qint64> dayNumberFromText(QStringView text);

} // namespace Deadline

} // namespace Orven02
