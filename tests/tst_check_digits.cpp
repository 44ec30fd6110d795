// The check digits of СНИЛС and ИНН, on numbers worked out by hand.

#include "data/checkdigits.h"

#include <QTest>

// A slot with a _data twin runs once for each row of that twin. QFETCH finds a column by name, and
// its type has to be the one given to addColumn.
class TestCheckDigits : public QObject {
    Q_OBJECT

private slots:
    void snils_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<bool>("valid");
        // The weights 9 down to 1 over the first nine digits give 9+8+14+12+15+12+12+8+5 = 95,
        // which is the check itself.
        QTest::newRow("sum under 100 is the check") << "11223344595" << true;
        QTest::newRow("one off") << "11223344596" << false;
        // 0+40+0+12+15+16+9+2+6 = 100, which does not fit two digits, so the check is 00.
        QTest::newRow("sum 100 gives 00") << "05023431600" << true;
        QTest::newRow("sum 100 is not 100") << "05023431610" << false;
        QTest::newRow("sum 101 gives 00") << "01610339600" << true;
        // The remainder by 101 comes first: 201 leaves 100, which then turns into 00, while 101
        // and 202 leave 0.
        QTest::newRow("sum 201 gives 100, so 00") << "82098123300" << true;
        QTest::newRow("sum 202 gives 0") << "91370285800" << true;
        QTest::newRow("sum 202 is not 01") << "91370285801" << false;
        // The weighted sum is 64, so 00 passes here only because 001-001-998 is not checked. The
        // next number has the sum 65 and is refused with the same 00.
        QTest::newRow("the first numbers take any check") << "00100199800" << true;
        QTest::newRow("the first checked one") << "00100199900" << false;
        QTest::newRow("ten digits") << "1122334459" << false;
        QTest::newRow("twelve digits") << "112233445950" << false;
        // Eleven characters long, so the length cannot be what refuses it.
        QTest::newRow("not digits") << "11223344-95" << false;
    }
    void snils()
    {
        QFETCH(QString, digits);
        QFETCH(bool, valid);
        QCOMPARE(Snils::isValid(digits), valid);
    }

    void snilsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("shown");
        QTest::newRow("grouped") << "112-233-445 95"
                                 << "11223344595"
                                 << "112-233-445 95";
        QTest::newRow("digits") << "11223344595"
                                << "11223344595"
                                << "112-233-445 95";
        // Dots are not taken for the grouping: the whole entry gives no digits, and no digits are
        // shown as an empty text.
        QTest::newRow("other separators") << "112.233.445 95"
                                          << ""
                                          << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void snilsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, digits);
        QFETCH(QString, shown);
        QCOMPARE(Snils::digitsOf(typed), digits);
        // The input is the row's expected digits, not the result of digitsOf.
        QCOMPARE(Snils::shown(digits), shown);
    }

    void inn_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<bool>("valid");
        // The weights 2 4 10 3 5 9 4 6 8 give 267, and 267 mod 11 = 3, the tenth digit.
        QTest::newRow("organization") << "7707083893" << true;
        QTest::newRow("organization, another") << "7830002293" << true;
        QTest::newRow("organization, check off by one") << "7707083894" << false;
        // Two checks: the first ten digits give 148, mod 11 = 5, and the first eleven give 141,
        // mod 11 = 9.
        QTest::newRow("entrepreneur") << "500100732259" << true;
        QTest::newRow("entrepreneur, last check wrong") << "500100732258" << false;
        QTest::newRow("entrepreneur, first check wrong") << "500100732269" << false;
        // The valid ten-digit number with a 1 added.
        QTest::newRow("eleven digits") << "77070838931" << false;
        QTest::newRow("nine digits") << "770708389" << false;
        QTest::newRow("a letter") << "770708389A" << false;
        QTest::newRow("empty") << "" << false;
    }
    void inn()
    {
        QFETCH(QString, digits);
        QFETCH(bool, valid);
        QCOMPARE(Inn::isValid(digits), valid);
    }

    // An empty field is no problem: every number is optional.
    void emptyIsAllowed()
    {
        QCOMPARE(Snils::problemOf(QString()), QString());
        QCOMPARE(Inn::problemOf(QString()), QString());
    }
};

QTEST_GUILESS_MAIN(TestCheckDigits)
#include "tst_check_digits.moc"
