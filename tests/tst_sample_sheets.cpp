/*
 * Builds the sheets and the expected texts for the spreadsheet tests: one sheet of mixed styles
 * and sizes, one with a given text between two marker cells, and the part of a text that outlives
 * a format's cell limit.
 */
#include "tst_sample_sheets.h"

#include "spreadsheet/excellimit.h"

using namespace Spreadsheet;

Sheet sampleSheet()
{
    Sheet sheet(QStringLiteral("Проба"));
    CellStyle heading;
    heading.bold = true;
    heading.fontSize = 14;
    heading.hAlign = HAlign::Center;
    heading.vAlign = VAlign::Top;
    heading.borders = BorderAll;
    heading.fill = kOrange;
    sheet.setText(0, 0, QStringLiteral("Текст"), heading);

    CellStyle number;
    number.hAlign = HAlign::Right;
    number.vAlign = VAlign::Center;
    number.wrap = true;
    number.borders = BorderTop | BorderBottom;
    sheet.setNumber(0, 1, 12.5, number);

    sheet.setText(1, 0, QStringLiteral("  два  пробела \"и\" кавычки "));
    CellStyle centred;
    centred.hAlign = HAlign::Center;
    sheet.setText(2, 1, QStringLiteral("Слияние"), centred);
    sheet.merge(2, 1, 3);
    CellStyle line;
    line.borders = BorderBottom;
    line.fontSize = 6;
    sheet.setStyle(3, 2, line);

    sheet.setColumnWidth(0, 9);
    sheet.setColumnWidth(2, 60);
    sheet.setRowHeight(1, 22.68);
    return sheet;
}

Sheet longTextSheet(const QString &text)
{
    Sheet sheet(QStringLiteral("Темы"));
    sheet.setText(0, 0, QStringLiteral("до"));
    sheet.setText(1, 1, text);
    sheet.setText(2, 0, QStringLiteral("после"));
    return sheet;
}

bool isExcel(FileFormat format)
{
    return format == FileFormat::Xls || format == FileFormat::Xlsx;
}

QString keptText(FileFormat format, const QString &text)
{
    // A text of exactly kExcelCellChars units stays whole; getting past this check also makes the
    // index below valid.
    if (!isExcel(format) || text.size() <= kExcelCellChars)
        return text;
    // With a limit of 10, a pair at indexes 9 and 10 would be split, so the cut falls at 9 units
    // instead.
    return text.left(text.at(kExcelCellChars - 1).isHighSurrogate() ? kExcelCellChars - 1 : kExcelCellChars);
}
