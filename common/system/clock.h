#pragma once

// The one source of "now" and "today". Tests fix it; the programs read the
// system clock.

#include <QDate>
#include <QDateTime>
#include <optional>

namespace Clock {

QDateTime now();
QDate today();

// Freezes the clock at the given moment; std::nullopt returns to the system clock.
void setFixedNow(std::optional<QDateTime> moment);

} // namespace Clock
