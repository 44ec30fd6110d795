/*
 * Picks the form from the number's last digits, its sign ignored.
 */
#include "russiancount.h"

CountForm countForm(qint64 count)
{
    const qint64 lastTwo = qAbs(count) % 100;
    const qint64 last = lastTwo % 10;
    // 112 ends in 2 but takes Many; 122 takes Few.
    if (lastTwo >= 11 && lastTwo <= 14)
        return CountForm::Many;
    if (last == 1)
        return CountForm::One;
    if (last >= 2 && last <= 4)
        return CountForm::Few;
    return CountForm::Many;
}
