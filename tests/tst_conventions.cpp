/*
 * Checks the conversions between text, day numbers, dates, moments and reals, mostly through
 * tables: a slot ending in _data fills rows, and the slot of the same name runs once per row and
 * fetches the columns by name. A column therefore has to keep the same name and type in both. Many
 * checks run in both directions, so a change to a writing function has to be matched in the
 * reading one. Refused input is expected to throw AppError.
 */
#include "data/apperror.h"
#include "data/conventions.h"
#include "data/daytexts.h"
#include "localzone.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Conventions;

class TestConventions : public QObject {
    Q_OBJECT

    // Every date and time below is local time in a zone with daylight saving.
    LocalZone m_zone{"Europe/Berlin"};

private slots:
    // Qt Test runs this before the other slots and skips them all if it fails. In a zone with one
    // fixed offset the clock-change rows would pass without proving anything.
    void initTestCase()
    {
        const QDateTime winter(QDate(2026, 1, 15), QTime(12, 0));
        const QDateTime summer(QDate(2026, 7, 15), QTime(12, 0));
        QVERIFY2(winter.offsetFromUtc() != summer.offsetFromUtc(), "the test zone must have daylight saving");
    }

    void datesBothWays_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("dayNumber");
        QTest::newRow("day zero") << "30.12.1899" << qint64(0);
        // Day zero is 30.12.1899, so 31.12.1899 is day 1 and this date is day 2.
        QTest::newRow("first of 1900") << "01.01.1900" << qint64(2);
        QTest::newRow("first of 2020") << "01.01.2020" << qint64(43831);
        // 43831 for 1 January, plus 31 days of January, plus 28 to get from 1 to 29 February,
        // gives 43890.
        QTest::newRow("leap day 2020") << "29.02.2020" << qint64(43890);
        QTest::newRow("leap day 2000") << "29.02.2000" << qint64(36585);
        QTest::newRow("before day zero") << "29.12.1899" << qint64(-1);
        QTest::newRow("first of 1000") << "01.01.1000" << qint64(-328716);
        QTest::newRow("last of 9999") << "31.12.9999" << qint64(2958465);
    }
    void datesBothWays()
    {
        QFETCH(QString, text);
        QFETCH(qint64, dayNumber);
        QCOMPARE(dayNumberFromText(text), dayNumber);
        QCOMPARE(textFromDayNumber(dayNumber), text);
        // The expected ISO text comes from QDate's own parser, so it does not rest on the
        // functions under test: "01.01.2020" has to give "2020-01-01".
        QCOMPARE(isoTextFromDate(dateFromDayNumber(dayNumber)),
                 QDate::fromString(text, "dd.MM.yyyy").toString(Qt::ISODate));
    }

    // Kept texts inside the range, made on the spot outside it or when the
    // range is too long to keep.
    void dayTextsOfARange_data()
    {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<qint64>("day");
        QTest::addColumn<QString>("text");
        QTest::newRow("first day") << qint64(43831) << qint64(43890) << qint64(43831) << "01.01.2020";
        QTest::newRow("last day") << qint64(43831) << qint64(43890) << qint64(43890) << "29.02.2020";
        QTest::newRow("before the range") << qint64(43831) << qint64(43890) << qint64(2) << "01.01.1900";
        QTest::newRow("after the range") << qint64(43831) << qint64(43890) << qint64(43891) << "01.03.2020";
        // A first day after the last means an empty range; a text must still come back.
        QTest::newRow("no range") << qint64(1) << qint64(0) << qint64(36585) << "29.02.2000";
        // Day 2 to day 2958465 is 01.01.1900 to 31.12.9999, nearly three million days.
        QTest::newRow("two centuries") << qint64(2) << qint64(2958465) << qint64(36585) << "29.02.2000";
        // The difference of these two ends does not fit in qint64, so the length of a range cannot
        // be found by plain subtraction.
        QTest::newRow("days far apart") << std::numeric_limits<qint64>::min() << std::numeric_limits<qint64>::max()
                                        << qint64(0) << "30.12.1899";
    }
    void dayTextsOfARange()
    {
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QFETCH(qint64, day);
        QFETCH(QString, text);
        QCOMPARE(DayTexts(first, last).text(day), text);
    }

    void shortDayAndMonthAreRead()
    {
        QCOMPARE(dayNumberFromText(QStringLiteral("1.1.2020")), qint64(43831));
    }

    // Each row has a different reason to be refused: no digits, a day or month off the calendar, a
    // short year, a gap, or the wrong order of parts.
    void nonDatesAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("words") << "завтра";
        QTest::newRow("no leap day in 2019") << "29.02.2019";
        QTest::newRow("day 32") << "32.01.2020";
        QTest::newRow("month 13") << "01.13.2020";
        QTest::newRow("two-digit year") << "01.01.20";
        QTest::newRow("partly typed box") << "12.  .2020";
        QTest::newRow("iso order") << "2020.01.01";
    }
    void nonDatesAreRefused()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(AppError, dayNumberFromText(text));
    }

    void blankDateBox()
    {
        QVERIFY(isBlankDate(kBlankDateText));
        // A null string counts as blank too, not only the text of the empty box.
        QVERIFY(isBlankDate(QString()));
        QVERIFY(!isBlankDate(QStringLiteral("01.01.2020")));
    }

    void wholeDays_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<qint64>("days");
        const QDateTime noon(QDate(2020, 3, 10), QTime(12, 0));
        QTest::newRow("same moment") << noon << noon << qint64(0);
        // From 00:00 on the 9th to 12:00 on the 10th is 36 hours; the unfinished half day is
        // dropped, leaving 1.
        QTest::newRow("date at midnight, 1.5 days later")
            << QDateTime(QDate(2020, 3, 9), QTime(0, 0)) << noon << qint64(1);
        // The order of the arguments does not matter here: 9.5 days backwards gives 9, not -9.
        QTest::newRow("absolute when reversed") << noon << QDateTime(QDate(2020, 3, 1), QTime(0, 0)) << qint64(9);
        QTest::newRow("just under a day") << QDateTime(QDate(2020, 3, 9), QTime(12, 0, 1)) << noon << qint64(0);
        // Clocks go forward on 29.03.2026 and back on 25.10.2026; a day is
        // counted on the calendar, never as 24 hours.
        QTest::newRow("over the spring change, just after midnight")
            << QDateTime(QDate(2026, 3, 1), QTime(0, 0)) << QDateTime(QDate(2026, 3, 31), QTime(0, 30)) << qint64(30);
        // The extra autumn hour makes this 31 days and half an hour of elapsed time, so dividing
        // by 24 hours would give 31.
        QTest::newRow("over the autumn change, just before midnight")
            << QDateTime(QDate(2026, 10, 1), QTime(0, 0)) << QDateTime(QDate(2026, 10, 31), QTime(23, 30)) << qint64(30);
        QTest::newRow("back over the autumn change to a future date")
            << QDateTime(QDate(2026, 11, 1), QTime(0, 0)) << QDateTime(QDate(2026, 10, 1), QTime(0, 30)) << qint64(30);
        // Only 23 hours pass between these midnights, yet it is one day.
        QTest::newRow("on the day of the spring change")
            << QDateTime(QDate(2026, 3, 29), QTime(0, 0)) << QDateTime(QDate(2026, 3, 30), QTime(0, 0)) << qint64(1);
        // 24.5 hours pass within this one date, yet it is no whole day.
        QTest::newRow("on the day of the autumn change")
            << QDateTime(QDate(2026, 10, 25), QTime(0, 0)) << QDateTime(QDate(2026, 10, 25), QTime(23, 30)) << qint64(0);
    }
    void wholeDays()
    {
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(qint64, days);
        QCOMPARE(wholeDaysBetween(from, to), days);
        if (from.time() == QTime(0, 0))
            QCOMPARE(wholeDaysBetween(from.date(), to), days); // a date alone is its midnight
    }

    // Unlike wholeDaysBetween, the sign is kept: later dates are positive and earlier ones
    // negative, so 1 March seen from 10 March is -9.
    void signedDaysFromToday()
    {
        const QDate today(2020, 3, 10);
        QCOMPARE(daysFromToday(QDate(2020, 3, 20), today), qint64(10));
        QCOMPARE(daysFromToday(QDate(2020, 3, 1), today), qint64(-9));
    }

    void realsAsText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 45.0 << "45";
        QTest::newRow("half") << 12.5 << "12,5";
        QTest::newRow("shortest form") << 0.1 << "0,1";
        QTest::newRow("zero") << 0.0 << "0";
        // 2 to the power 220 is written out to its last digit, with no exponent.
        QTest::newRow("67 digits") << std::ldexp(1.0, 220)
                                   << "1684996666696914987166688442938726917102321526408785780068975640576";
        // The smallest positive double: 323 zeros after the comma, then a 5, again with no
        // exponent.
        QTest::newRow("smallest") << 5e-324 << QStringLiteral("0,") + QString(323, QLatin1Char('0')) + QStringLiteral("5");
    }
    void realsAsText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(textFromReal(value), text);
        QCOMPARE(realFromText(text), value);
    }

    // Reals are written with a comma, but a point is read as well. Trailing words and a null
    // string throw instead of giving a partial number or zero.
    void realTypedWithPointOrRefused()
    {
        QCOMPARE(realFromText(QStringLiteral("2.25")), 2.25);
        QVERIFY_THROWS_EXCEPTION(AppError, realFromText(QStringLiteral("12 мин")));
        QVERIFY_THROWS_EXCEPTION(AppError, realFromText(QString()));
    }
};

QTEST_GUILESS_MAIN(TestConventions)
#include "tst_conventions.moc"
