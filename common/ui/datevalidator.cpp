/*
 * Rebuilds the text digit by digit in up to three groups, adding missing points itself. The answer
 * is Invalid or Acceptable, never Intermediate, so Acceptable does not mean a complete or real
 * date.
 */
#include "datevalidator.h"

namespace {
constexpr int kLastGroup = 2;
constexpr int kDayOrMonthDigits = 2;
constexpr int kYearDigits = 4;
} // namespace

QValidator::State DateValidator::validate(QString &input, int &pos) const
{
    QString typed;
    int cursor = pos;
    int group = 0;
    int digits = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar ch = input.at(i);
        if (ch == QLatin1Char('.')) {
            if (group == kLastGroup)
                return Invalid;
            ++group;
            digits = 0;
            typed += ch;
            continue;
        }
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return Invalid;
        // The point comes with the third digit, not after the second: "0512" becomes "05.12", and
        // a point erased from "05." stays erased.
        if (group < kLastGroup && digits == kDayOrMonthDigits) {
            typed += QLatin1Char('.');
            ++group;
            digits = 0;
            if (i < pos)
                ++cursor;
        }
        if (group == kLastGroup && digits == kYearDigits)
            return Invalid;
        typed += ch;
        ++digits;
    }
    input = typed;
    pos = cursor;
    return Acceptable;
}
