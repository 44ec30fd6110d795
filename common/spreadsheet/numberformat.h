#pragma once

// How a workbook shows a number under a cell's number format code, so that
// a reader gives the text a user sees: "000000" shows 1001 as "001001",
// "0.00" shows 2.5 as "2,50", "0%" shows 0.25 as "25%". Dates in any date
// format come out as dd.mm.yyyy and times as hh:mm:ss, the program's own
// forms. Numbers use the decimal comma and a space between thousands.

#include <QList>
#include <QString>

namespace Spreadsheet {

class NumberFormat {
public:
    // "General": the number in its shortest decimal form.
    NumberFormat() = default;
    explicit NumberFormat(const QString &code);
    // Excel's built-in formats by id, which workbooks use without writing
    // their codes; an unknown id is General.
    static NumberFormat builtIn(int id);

    enum class Kind { General, Date, Time, Pattern };
    Kind kind() const { return m_kind; }

    // The format of a cell style from a workbook's list, General for a style
    // the list does not have; no copy is made.
    static const NumberFormat &ofStyle(const QList<NumberFormat> &formats, qsizetype style);

    // dates1904: the workbook counts days from 01.01.1904.
    QString shown(double value, bool dates1904 = false) const;

private:
    struct Piece {
        enum Type { Literal, Digit, Point, Group, Percent, Exponent, GeneralNumber } type;
        QString text; // a literal's text, a digit's placeholder, the exponent's sign
    };
    using Section = QList<Piece>;

    QString shownBySection(const Section &section, double magnitude) const;

    Kind m_kind = Kind::General;
    QList<Section> m_sections; // positive; negative; zero, as the code lists them
};

} // namespace Spreadsheet
