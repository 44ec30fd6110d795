/*
 * Recomputes the check digits of typed numbers and words the message that refuses a bad one. In
 * both namespaces problemOf is the entry for raw input: it lets an empty field pass, tests the
 * length, then leaves the arithmetic to isValid. СНИЛС is first stripped of blanks and dashes by
 * digitsOf, while ИНН is taken exactly as typed, so a stray blank is refused.
 */
#include "checkdigits.h"

#include <array>
#include <span>

namespace {

// True for an empty text as well, so callers test the length too. Only ASCII digits pass, which
// the subtraction in digitAt relies on.
bool allDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

int digitAt(const QString &digits, qsizetype i)
{
    return digits.at(i).unicode() - '0';
}

// The weighted sum of the leading digits, modulo 11, modulo 10: ИНН's check digit.
int innCheckDigit(const QString &digits, std::span<const int> weights)
{
    int sum = 0;
    // The number of weights decides how many digits are read, so the text must be at least that
    // long.
    for (std::size_t i = 0; i < weights.size(); ++i)
        sum += weights[i] * digitAt(digits, qsizetype(i));
    // A remainder of 10 does not fit one digit and becomes 0.
    return sum % 11 % 10;
}

} // namespace

namespace Snils {

namespace {

constexpr qsizetype kLength = 11;
// The first numbers, given before the check number: any check passes.
constexpr qint64 kLastUnchecked = 1001998;

// The weights fall from 9 to 1: 112233445 gives 9+8+14+12+15+12+12+8+5 = 95. Sums of 100 and 101
// both give 0, as does 201, whose remainder is 100.
int checkNumberOf(const QString &digits)
{
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += digitAt(digits, i) * (9 - i);
    if (sum > 101)
        sum %= 101;
    return sum < 100 ? sum : 0;
}

} // namespace

QString digitsOf(const QString &typed)
{
    QString digits;
    for (const QChar c : typed) {
        // isDigit also accepts digits of other scripts; the bound keeps ASCII ones only.
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c != QLatin1Char(' ') && c != QLatin1Char('-'))
            return {};
    }
    return digits;
}

bool isValid(const QString &digits)
{
    if (digits.size() != kLength || !allDigits(digits))
        return false;
    if (digits.first(9).toLongLong() <= kLastUnchecked)
        return true;
    return digits.sliced(9).toInt() == checkNumberOf(digits);
}

QString shown(const QString &digits)
{
    if (digits.size() != kLength)
        return digits;
    return digits.first(3) + QLatin1Char('-') + digits.sliced(3, 3) + QLatin1Char('-') + digits.sliced(6, 3)
        + QLatin1Char(' ') + digits.sliced(9);
}

QString problemOf(const QString &typed)
{
    if (typed.trimmed().isEmpty())
        return {};
    const QString digits = digitsOf(typed);
    if (digits.size() != kLength)
        return QStringLiteral("СНИЛС \"%1\" должен состоять из 11 цифр.").arg(typed);
    if (!isValid(digits))
        return QStringLiteral("СНИЛС \"%1\" неверен: не сходится контрольное число.").arg(typed);
    return {};
}

} // namespace Snils

namespace Inn {

namespace {

constexpr std::array<int, 9> kOrganizationWeights{2, 4, 10, 3, 5, 9, 4, 6, 8};
constexpr std::array<int, 10> kPersonWeights11{7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
constexpr std::array<int, 11> kPersonWeights12{3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8};

} // namespace

bool isValid(const QString &digits)
{
    if (!allDigits(digits))
        return false;
    if (digits.size() == 10)
        return innCheckDigit(digits, kOrganizationWeights) == digitAt(digits, 9);
    // The second sum runs over eleven digits, so it covers the first check digit too.
    if (digits.size() == 12)
        return innCheckDigit(digits, kPersonWeights11) == digitAt(digits, 10)
            && innCheckDigit(digits, kPersonWeights12) == digitAt(digits, 11);
    return false;
}

QString problemOf(const QString &typed)
{
    if (typed.isEmpty())
        return {};
    if (!allDigits(typed) || (typed.size() != 10 && typed.size() != 12))
        return QStringLiteral("ИНН \"%1\" должен состоять из 10 или 12 цифр.").arg(typed);
    if (!isValid(typed))
        return QStringLiteral("ИНН \"%1\" неверен: не сходятся контрольные цифры.").arg(typed);
    return {};
}

} // namespace Inn
