/*
 * Turns typed text into a date in three steps: blank text gives an empty reading, text of the
 * wrong shape gets a message, and text of the right shape goes through the calendar check of
 * QDate.
 */
#include "typeddate.h"

#include "conventions.h"

#include <QRegularExpression>

namespace TypedDate {

namespace {

constexpr int kFirstYearOfTwoDigits = 1930;

int fullYear(const QString &digits)
{
    const int year = digits.toInt();
    if (digits.size() != 2)
        return year;
    // The window starts at 1930, so the century is 1900 and the pivot 30: "30" gives 1930, "85"
    // gives 1985, "29" gives 2029.
    const int century = kFirstYearOfTwoDigits / 100 * 100;
    return year >= kFirstYearOfTwoDigits % 100 ? century + year : century + 100 + year;
}

} // namespace

Reading read(const QString &text)
{
    if (Conventions::isBlankDate(text))
        return {};
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch match = shape.match(text.trimmed());
    if (!match.hasMatch())
        return {QDate(), Conventions::notADateMessage(text)};
    const int day = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int year = fullYear(match.captured(3));
    // The pattern lets through days up to 99; QDate rejects 31.02 or month 13.
    const QDate date(year, month, day);
    if (date.isValid())
        return {date, QString()};
    // Shows the date as it was understood, so "31.2.21" is reported as 31.02.2021.
    const QString named = QStringLiteral("%1.%2.%3")
                              .arg(day, 2, 10, QLatin1Char('0'))
                              .arg(month, 2, 10, QLatin1Char('0'))
                              .arg(year, 4, 10, QLatin1Char('0'));
    return {QDate(), QStringLiteral("%1 — такой даты нет").arg(named)};
}

} // namespace TypedDate
