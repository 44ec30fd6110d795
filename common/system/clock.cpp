/*
 * Keeps an optional fixed moment that now() and today() use instead of the system clock.
 */
#include "clock.h"

namespace Clock {

namespace {
std::optional<QDateTime> fixedNow;
}

QDateTime now()
{
    return fixedNow ? *fixedNow : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void setFixedNow(std::optional<QDateTime> moment)
{
    fixedNow = std::move(moment);
}

} // namespace Clock
