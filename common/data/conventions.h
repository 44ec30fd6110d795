#pragma once

// The data conventions every part of both programs follows: dates as day
// numbers shown as dd.mm.yyyy, reals in their shortest decimal form with a
// decimal comma, whole-day differences and the person's full name in SQL.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace Conventions {

// What an empty date box shows.
inline const QString kBlankDateText = QStringLiteral("  .  .    ");

// Full name formed in SQL; a NULL part counts as empty text.
inline const QString kPersonFullNameSql
    = QStringLiteral("(COALESCE(perLastName, '') || ' ' || COALESCE(perFirstName, '') || ' ' || "
                     "COALESCE(perMiddleName, '')) AS perFIO");

// Day numbers count days since 30.12.1899: 01.01.1900 is 2.
qint64 dayNumberFromDate(QDate date);
QDate dateFromDayNumber(qint64 dayNumber);

// True for an empty text and for the blank date-box text.
bool isBlankDate(const QString &text);

// What is said of a text that is not a dd.mm.yyyy date.
QString notADateMessage(const QString &text);

// Parses dd.mm.yyyy (one-digit day and month accepted); throws AppError
// for anything else.
QDate dateFromText(const QString &text);
qint64 dayNumberFromText(const QString &text);

QString textFromDate(QDate date);
QString isoTextFromDate(QDate date); // yyyy-MM-dd
QString textFromDayNumber(qint64 dayNumber);

// Whole part of the absolute difference in days, counted on the calendar:
// each moment is read on its own wall clock (date and time of day), so a
// daylight-saving change never gains or loses a day.
qint64 wholeDaysBetween(const QDateTime &from, const QDateTime &to);
// The same from a date alone, which counts as its midnight.
qint64 wholeDaysBetween(QDate from, const QDateTime &to);

// Signed difference in days from today to the given date (negative when past).
qint64 daysFromToday(QDate date, QDate today);

// Shortest decimal form with a decimal comma: 45 -> "45", 12.5 -> "12,5".
QString textFromReal(double value);

// Reads a real typed with a decimal comma (a point is accepted too);
// throws AppError when the text is not a number.
double realFromText(const QString &text);

// Surname and initials: "Иванов Иван Петрович" -> "Иванов И.П."; a missing
// word gives only its point ("Иванов" -> "Иванов ..").
QString ShortFIO(const QString &fullName);

} // namespace Conventions
