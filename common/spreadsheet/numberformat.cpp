/*
 * Parses a number format code once and then renders numbers by it. The constructor sorts the code
 * into date, time or pattern and splits a pattern into sections of pieces; shown() picks the
 * rendering by kind and the section by sign. shownBySection() goes over the pieces twice: first to
 * count placeholders and find scaling, grouping and exponent, then to emit text in the pieces'
 * order. Numbers built from patterns have a decimal comma and spaces between thousands.
 */
#include "numberformat.h"

#include "data/conventions.h"
#include "readcells.h"

#include <algorithm>
#include <cmath>

namespace Spreadsheet {

namespace {

// The days a sheet shows as dates: 30.12.1899 to 31.12.9999; a number
// outside them shows as the number it is.
constexpr double kLastDay = 2958465;
// Excel shows at most 30 decimals.
constexpr int kMostDecimals = 30;
// Day numbers of the 1904 date system start four years later.
constexpr qint64 kDays1900To1904 = 1462;

// The date and time letters of the first section decide whether a code shows
// a date or a time: quoted texts, escapes and [colour]/[locale] sections aside.
NumberFormat::Kind kindOfCode(const QString &code)
{
    // The letter m can be a month or a minute and so decides nothing: "mm:ss" is a time because of
    // its s. When both flags are set the date wins, so "dd.mm.yyyy hh:mm" is a date.
    bool date = false;
    bool time = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i).toLower();
        if (c == QLatin1Char(';'))
            break;
        if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
            // Without a closing mark the scan stops, and the letters found before it decide.
            const qsizetype end = code.indexOf(c == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char(']'), i + 1);
            if (end < 0)
                break;
            // [h], [mm], [ss]: elapsed time; anything else in brackets is a colour or a locale.
            const QString inside = code.mid(i + 1, end - i - 1).toLower();
            if (c == QLatin1Char('[') && !inside.isEmpty()
                && std::all_of(inside.begin(), inside.end(), [](QChar k) { return QStringLiteral("hms").contains(k); }))
                time = true;
            i = end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i; // the next character is shown or used for padding, not a format letter
        } else if (c == QLatin1Char('d') || c == QLatin1Char('y')) {
            date = true;
        } else if (c == QLatin1Char('h') || c == QLatin1Char('s')) {
            time = true;
        }
    }
    return date ? NumberFormat::Kind::Date : time ? NumberFormat::Kind::Time : NumberFormat::Kind::Pattern;
}

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('?');
}

// What a placeholder shows where the number has no digit for it.
QString emptyPlace(QChar placeholder)
{
    if (placeholder == QLatin1Char('0'))
        return QStringLiteral("0");
    return placeholder == QLatin1Char('?') ? QStringLiteral(" ") : QString();
}

// "1234567" -> "1 234 567".
QString grouped(const QString &digits)
{
    // A space goes in where the number of digits still to come is a multiple of three: in "1234"
    // that is before the 2.
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits.at(i - 1).isDigit())
            text += QLatin1Char(' ');
        text += digits.at(i);
    }
    return text;
}

bool showsNonZeroDigit(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c != QLatin1Char('0'); });
}

} // namespace

NumberFormat::NumberFormat(const QString &code)
    : m_kind(kindOfCode(code))
{
    // Dates and times are shown in one fixed form each, so their codes need no sections.
    if (m_kind != Kind::Pattern)
        return;
    Section section;
    bool fraction = false; // "# ?/?": shown here as a plain number
    // A slash anywhere in a section replaces all of its pieces, literals included, with the plain
    // number.
    auto endSection = [&] {
        m_sections << (fraction ? Section{{Piece::GeneralNumber, {}}} : section);
        section.clear();
        fraction = false;
    };
    // Only the first point of a section is the decimal one; in "0.0.0" the second becomes a
    // literal. The flag starts afresh after each semicolon.
    bool point = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        const QChar next = i + 1 < code.size() ? code.at(i + 1) : QChar();
        if (c == QLatin1Char(';')) {
            endSection();
            point = false;
        } else if (c == QLatin1Char('"')) {
            qsizetype end = code.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quotation makes the rest of the code literal text.
            if (end < 0)
                end = code.size();
            section << Piece{Piece::Literal, code.mid(i + 1, end - i - 1)};
            i = end;
        } else if (c == QLatin1Char('[')) {
            qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
            i = end < 0 ? code.size() : end; // a colour, a locale or a condition
        } else if (c == QLatin1Char('\\')) {
            section << Piece{Piece::Literal, QString(next)};
            ++i;
        } else if (c == QLatin1Char('_')) {
            // The code asks for a gap as wide as the next character; plain text gets one space and
            // skips that character.
            section << Piece{Piece::Literal, QStringLiteral(" ")};
            ++i;
        } else if (c == QLatin1Char('*')) {
            ++i; // fills the cell's width with the next character
        } else if (isPlaceholder(c)) {
            section << Piece{Piece::Digit, QString(c)};
        } else if (c == QLatin1Char('.') && !point) {
            section << Piece{Piece::Point, {}};
            point = true;
        } else if (c == QLatin1Char(',')) {
            // Whether a comma groups or scales depends on the placeholders after it, so
            // shownBySection() decides that.
            section << Piece{Piece::Group, {}};
        } else if (c == QLatin1Char('%')) {
            section << Piece{Piece::Percent, {}};
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e'))
                   && (next == QLatin1Char('+') || next == QLatin1Char('-'))) {
            // An E counts as an exponent only with a sign behind it; otherwise it ends up as a
            // literal below.
            section << Piece{Piece::Exponent, QString(next)};
            ++i;
        } else if (c == QLatin1Char('@')) {
            section << Piece{Piece::GeneralNumber, {}};
        } else if (code.mid(i, 7).compare(QLatin1String("general"), Qt::CaseInsensitive) == 0) {
            section << Piece{Piece::GeneralNumber, {}};
            // The loop's own step takes the seventh letter.
            i += 6;
        } else if (c == QLatin1Char('/')) {
            fraction = true;
        } else {
            section << Piece{Piece::Literal, QString(c)};
        }
    }
    // The last section has no semicolon to end it; even an empty code gets one section this way.
    endSection();
}

NumberFormat NumberFormat::builtIn(int id)
{
    // Excel's own list; the currency and accounting ones (5-8, 37-44) follow
    // the system's locale and are shown here without a currency sign.
    switch (id) {
    case 1: return NumberFormat(QStringLiteral("0"));
    case 2: return NumberFormat(QStringLiteral("0.00"));
    case 3: case 5: case 6: case 37: case 38: case 41: case 42:
        return NumberFormat(QStringLiteral("#,##0"));
    case 4: case 7: case 8: case 39: case 40: case 43: case 44:
        return NumberFormat(QStringLiteral("#,##0.00"));
    case 9: return NumberFormat(QStringLiteral("0%"));
    case 10: return NumberFormat(QStringLiteral("0.00%"));
    case 11: return NumberFormat(QStringLiteral("0.00E+00"));
    case 48: return NumberFormat(QStringLiteral("##0.0E+0"));
    default: break;
    }
    NumberFormat format;
    // 14-17 and 22, and the East Asian 27-36 and 50-58, are dates; 18-21 and 45-47 times.
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        format.m_kind = Kind::Date;
    else if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        format.m_kind = Kind::Time;
    return format;
}

const NumberFormat &NumberFormat::ofStyle(const QList<NumberFormat> &formats, qsizetype style)
{
    // Static because a reference to it is returned. It serves negative style numbers and those
    // past the end of the list.
    static const NumberFormat general;
    return style >= 0 && style < formats.size() ? formats.at(style) : general;
}

QString NumberFormat::shown(double value, bool dates1904) const
{
    // Rounding down, not towards zero, keeps the time part from 0 up to 1: -0.25 is day -1 plus
    // 0.75, shown as 18:00.
    const double days = std::floor(value);
    switch (m_kind) {
    case Kind::Date: {
        const double dayNumber = days + (dates1904 ? kDays1900To1904 : 0);
        // Tested after the 1904 shift and before the conversion to an integer; NaN and infinities
        // fail the test and are shown as numbers.
        if (dayNumber >= 0 && dayNumber <= kLastDay)
            return dateText(Conventions::dateFromDayNumber(qint64(dayNumber)));
        return numberText(value);
    }
    case Kind::Time:
        // Rounds to whole seconds. 0.999999 of a day rounds to 86400, which the remainder turns
        // into midnight, where QTime would be invalid.
        if (std::isfinite(value))
            return timeText(QTime::fromMSecsSinceStartOfDay(int(std::lround((value - days) * 86400) % 86400) * 1000));
        return numberText(value);
    case Kind::General:
        return numberText(value);
    case Kind::Pattern:
        break;
    }
    if (!std::isfinite(value) || m_sections.isEmpty())
        return numberText(value);
    // With "0;(0)", -5 is passed on as 5 and shows as "(5)", with no minus added.
    if (value < 0 && m_sections.size() >= 2)
        return shownBySection(m_sections.at(1), -value); // the section shows its own sign
    if (value == 0 && m_sections.size() >= 3)
        return shownBySection(m_sections.at(2), 0);
    const QString text = shownBySection(m_sections.first(), std::fabs(value));
    // No minus where rounding left only zeros: -0.3 under "0" shows "0", not "-0".
    return value < 0 && showsNonZeroDigit(text) ? QLatin1Char('-') + text : text;
}

QString NumberFormat::shownBySection(const Section &section, double magnitude) const
{
    // Where the placeholders stand: before the point, after it, in the exponent.
    QString integerPlaces;
    QString fractionPlaces;
    QString exponentPlaces;
    bool grouping = false;
    int scaling = 0; // commas after the last integer placeholder divide by 1000 each
    bool hasPoint = false;
    bool hasExponent = false;
    for (const Piece &piece : section) {
        switch (piece.type) {
        case Piece::Digit:
            (hasExponent ? exponentPlaces : hasPoint ? fractionPlaces : integerPlaces) += piece.text;
            // In "#,##0" the comma raises scaling to 1 and the next placeholder turns that into
            // grouping. In "0,," no placeholder follows, scaling stays 2, and 1234567 is divided
            // by a million to show "1".
            if (!hasPoint && !hasExponent && scaling > 0) {
                grouping = true; // a comma between integer placeholders groups thousands
                scaling = 0;
            }
            break;
        case Piece::Group:
            // Commas before the first integer placeholder, after the point or in the exponent have
            // no effect.
            if (!integerPlaces.isEmpty() && !hasPoint && !hasExponent)
                ++scaling;
            break;
        case Piece::Point:
            hasPoint = true;
            break;
        case Piece::Percent:
            // Done before rounding, so 0.256 under "0%" becomes 25.6 and shows "26%".
            magnitude *= 100;
            break;
        case Piece::Exponent:
            hasExponent = true;
            break;
        case Piece::Literal:
        case Piece::GeneralNumber:
            break;
        }
    }
    magnitude /= std::pow(1000.0, scaling);

    // The cap limits the digits computed; placeholders beyond it get what emptyPlace() gives.
    const int decimals = std::min(int(fractionPlaces.size()), kMostDecimals);
    int exponent = 0;
    // Zero has no logarithm and keeps the exponent 0.
    if (hasExponent && magnitude > 0) {
        // The mantissa keeps as many integer digits as there are placeholders;
        // "##0.0E+0" steps the exponent by three.
        const int places = std::max(1, int(integerPlaces.size()));
        // For 12345, "##0.0E+0" has step 3 and lead 0, so the exponent 4 drops to 3 and the
        // mantissa is 12.345, shown "12,3E+3". "00.0E+0" has step 1 and lead 1, giving the
        // exponent 3 and two integer digits.
        const bool engineering = places > 1 && integerPlaces.startsWith(QLatin1Char('#'));
        const int step = engineering ? places : 1;
        const int lead = engineering ? 0 : places - 1;
        auto exponentFor = [&](double number) {
            const int e = int(std::floor(std::log10(number))) - lead;
            // Rounding down matters for negative exponents: 0.5 has e = -1, which at step 3
            // becomes -3 and gives the mantissa 500.
            return int(std::floor(double(e) / step)) * step;
        };
        exponent = exponentFor(magnitude);
        // Rounding can push the mantissa over its width: 9.999 under "0.00E+00" would become
        // 10.00, so the exponent goes up by one step and the result is "1,00E+01".
        const double rounded = QString::number(magnitude / std::pow(10.0, exponent), 'f', decimals).toDouble();
        if (rounded >= std::pow(10.0, lead + step))
            exponent += step;
        magnitude /= std::pow(10.0, exponent);
    }

    const QString number = QString::number(magnitude, 'f', decimals);
    const qsizetype pointAt = number.indexOf(QLatin1Char('.'));
    QString integerDigits = pointAt < 0 ? number : number.left(pointAt);
    const QString fractionDigits = pointAt < 0 ? QString() : number.mid(pointAt + 1);
    // A lone zero counts as no digit, leaving the placeholder to decide: 0.5 shows as "0,5" under
    // "0.0" but as ",5" under "#.0".
    if (integerDigits == QLatin1String("0"))
        integerDigits.clear();

    // Each integer placeholder takes a digit from the right; the leftmost one
    // takes every digit left over.
    QStringList integerShown(integerPlaces.size());
    // 1234 under "00": the right place takes 4, the left one 3, and the remaining "12" goes in
    // front of the 3.
    qsizetype digit = integerDigits.size() - 1;
    for (qsizetype k = integerPlaces.size() - 1; k >= 0; --k)
        integerShown[k] = digit >= 0 ? QString(integerDigits.at(digit--)) : emptyPlace(integerPlaces.at(k));
    if (!integerShown.isEmpty())
        integerShown[0].prepend(integerDigits.left(digit + 1));
    // Spaces have to be set over the whole number, so it goes into the first place and the others
    // stay empty. It is first padded to the count of "0" places: 5 under "0,000" becomes "0005"
    // and then "0 005".
    if (grouping && !integerShown.isEmpty()) {
        integerShown = QStringList(integerShown.size());
        integerShown[0] = grouped(integerDigits.rightJustified(integerPlaces.count(QLatin1Char('0')), QLatin1Char('0')));
    }
    // Trailing zeros of the fraction show only where a "0" stands.
    qsizetype lastSignificant = fractionDigits.size() - 1;
    // 1.5 under "0.0#" has the fraction "50", whose last significant index is 0, so the "#" shows
    // nothing: "1,5". Under "0.00" the second place shows its zero.
    while (lastSignificant >= 0 && fractionDigits.at(lastSignificant) == QLatin1Char('0'))
        --lastSignificant;

    QString text;
    qsizetype integerIndex = 0;
    qsizetype fractionIndex = 0;
    bool exponentShown = false;
    bool afterPoint = false;
    bool afterExponent = false;
    // Digits are sorted by the same point and exponent tests as in the first pass, so integerIndex
    // stays within integerShown.
    for (const Piece &piece : section) {
        switch (piece.type) {
        case Piece::Literal:
            text += piece.text;
            break;
        case Piece::GeneralNumber:
            text += numberText(magnitude);
            break;
        case Piece::Percent:
            text += QLatin1Char('%');
            break;
        case Piece::Point:
            // Shown even if no fraction digit follows: 5 under "0.##" gives "5,".
            text += QLatin1Char(',');
            afterPoint = true;
            break;
        case Piece::Group:
            break;
        case Piece::Exponent:
            text += QLatin1Char('E');
            // A negative exponent has its minus under both "E+" and "E-"; only "E+" marks the
            // others with a plus.
            if (exponent < 0)
                text += QLatin1Char('-');
            else if (piece.text == QLatin1String("+"))
                text += QLatin1Char('+');
            afterExponent = true;
            break;
        case Piece::Digit:
            if (afterExponent) {
                // The first exponent placeholder shows the whole exponent, padded to the number of
                // places, and the rest show nothing: 4 under "E+00" gives "E+04".
                if (!exponentShown)
                    text += QString::number(std::abs(exponent)).rightJustified(exponentPlaces.size(), QLatin1Char('0'));
                exponentShown = true;
            } else if (afterPoint) {
                text += fractionIndex <= lastSignificant ? QString(fractionDigits.at(fractionIndex))
                                                         : emptyPlace(piece.text.at(0));
                ++fractionIndex;
            } else {
                text += integerShown.at(integerIndex++);
            }
            break;
        }
    }
    return text;
}

} // namespace Spreadsheet
