/*
 * Applies Excel's limits on cell text and sheet names, and names the cells that break the first,
 * so that a caller can tell which texts will be cut.
 */
#include "excellimit.h"

#include "sheet.h"

#include <algorithm>

namespace Spreadsheet {

QString columnLetters(int col)
{
    QString letters;
    // Letters come last first, in a base 26 without a zero, hence the "- 1". Column 27: rest 28
    // gives B, then rest 1 gives A, so "AB".
    for (int rest = col + 1; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(u'A' + (rest - 1) % 26));
    return letters;
}

bool isExcelSheetName(const QString &name)
{
    constexpr qsizetype kMaxChars = 31;
    const QChar apostrophe(u'\'');
    return !name.isEmpty() && name.size() <= kMaxChars && !name.startsWith(apostrophe) && !name.endsWith(apostrophe)
        && std::none_of(name.begin(), name.end(), [](QChar c) { return QStringView(u":\\/?*[]").contains(c); });
}

QString excelCellText(const QString &text)
{
    if (text.size() <= kExcelCellChars)
        return text;
    qsizetype length = kExcelCellChars;
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

QStringList cellsBeyondExcelLimit(const Sheet &sheet)
{
    QStringList names;
    for (int row = 0; row < sheet.rowCount(); ++row) {
        const std::vector<Cell> &cells = sheet.row(row);
        for (size_t col = 0; col < cells.size(); ++col) {
            // The same comparison as in excelCellText(), so the list matches what is cut there.
            if (cells[col].text.size() > kExcelCellChars)
                names << columnLetters(int(col)) + QString::number(row + 1);
        }
    }
    return names;
}

} // namespace Spreadsheet
