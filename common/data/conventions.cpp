#include "conventions.h"

#include "apperror.h"

#include <charconv>
#include <utility>
#include <cmath>
#include <QRegularExpression>

namespace Conventions {

namespace {
const QDate kDayZero(1899, 12, 30);

// Whole days from one wall-clock moment to another: the calendar days
// between their dates, less the last one when it is not complete.
qint64 wholeDaysOnCalendar(QDate fromDate, QTime fromTime, QDate toDate, QTime toTime)
{
    if (std::pair(toDate, toTime) < std::pair(fromDate, fromTime)) {
        std::swap(fromDate, toDate);
        std::swap(fromTime, toTime);
    }
    const qint64 days = fromDate.daysTo(toDate);
    return toTime < fromTime ? days - 1 : days;
}

// Written digit by digit: grids make whole columns of dates while painting
// and being read, exports write them by the million, and QDate::toString
// reads its format anew on every call.
QString digitsOfDate(QDate date, bool yearFirst, char16_t separator, const QString &outsideFourDigitYears)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1000 || year > 9999)
        return date.toString(outsideFourDigitYears);
    QString text(10, Qt::Uninitialized);
    QChar *out = text.data();
    const auto twoDigits = [&out](int value) {
        *out++ = QChar(u'0' + value / 10);
        *out++ = QChar(u'0' + value % 10);
    };
    const auto fourDigits = [&twoDigits](int value) {
        twoDigits(value / 100);
        twoDigits(value % 100);
    };
    if (yearFirst)
        fourDigits(year);
    else
        twoDigits(day);
    *out++ = separator;
    twoDigits(month);
    *out++ = separator;
    if (yearFirst)
        twoDigits(day);
    else
        fourDigits(year);
    return text;
}

} // namespace

QString notADateMessage(const QString &text)
{
    return QStringLiteral("\"%1\" - неверная дата (нужен формат дд.мм.гггг)").arg(text);
}

qint64 dayNumberFromDate(QDate date)
{
    return kDayZero.daysTo(date);
}

QDate dateFromDayNumber(qint64 dayNumber)
{
    return kDayZero.addDays(dayNumber);
}

bool isBlankDate(const QString &text)
{
    return text.trimmed().isEmpty() || text == kBlankDateText;
}

QDate dateFromText(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        throw AppError(notADateMessage(text));
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        throw AppError(notADateMessage(text));
    return date;
}

qint64 dayNumberFromText(const QString &text)
{
    return dayNumberFromDate(dateFromText(text));
}

QString textFromDate(QDate date)
{
    return digitsOfDate(date, false, u'.', QStringLiteral("dd.MM.yyyy"));
}

QString isoTextFromDate(QDate date)
{
    return digitsOfDate(date, true, u'-', QStringLiteral("yyyy-MM-dd"));
}

QString textFromDayNumber(qint64 dayNumber)
{
    return textFromDate(dateFromDayNumber(dayNumber));
}

qint64 wholeDaysBetween(const QDateTime &from, const QDateTime &to)
{
    return wholeDaysOnCalendar(from.date(), from.time(), to.date(), to.time());
}

qint64 wholeDaysBetween(QDate from, const QDateTime &to)
{
    return wholeDaysOnCalendar(from, QTime(0, 0), to.date(), to.time());
}

qint64 daysFromToday(QDate date, QDate today)
{
    return today.daysTo(date);
}

QString textFromReal(double value)
{
    // Room for any double without an exponent: a sign, 309 integer digits
    // of the largest, or "0," with 323 zeros and 17 digits of the smallest.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

double realFromText(const QString &text)
{
    QString normalized = text.trimmed();
    normalized.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = normalized.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw AppError(QStringLiteral("\"%1\" - неверное число").arg(text));
    return value;
}

QString ShortFIO(const QString &fullName)
{
    const QStringList words = fullName.split(QLatin1Char(' '));
    auto initial = [&words](int index) {
        const QString word = index < words.size() ? words.at(index) : QString();
        // One character, not one UTF-16 unit: a letter outside the BMP stays whole.
        const qsizetype length = word.isEmpty() ? 0 : (word.at(0).isHighSurrogate() && word.size() > 1 ? 2 : 1);
        return word.left(length) + QLatin1Char('.');
    };
    return words.value(0) + QLatin1Char(' ') + initial(1) + initial(2);
}

} // namespace Conventions
