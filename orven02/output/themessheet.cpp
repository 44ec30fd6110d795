/*
 * Lays out the programme of an instruction on a four-column sheet. The approval block and titles
 * have fixed rows above the table heading, and everything below is placed relative to kHeadingRow
 * and the number of topics. Rows are counted from 1 here; put and putMerged convert them, while
 * direct calls on the sheet must subtract 1 themselves.
 */
#include "themessheet.h"

#include "sheetcells.h"
#include "themetotals.h"

namespace Orven02 {

using namespace SheetCells;
using Spreadsheet::Border;
using Spreadsheet::CellStyle;
using Spreadsheet::HAlign;
using Spreadsheet::VAlign;

namespace {

// Topic n stands in row kHeadingRow + n, so the first is in row 12. Moving the heading moves the
// topics, total and signature with it, but not the rows of the header block.
constexpr int kHeadingRow = 11;
constexpr double kTopicRowHeightMm = 8;

// An inch is 72 points or 25.4 mm, so the 8 mm topic row comes to about 22.7 points.
double pointsOfMillimetres(double millimetres)
{
    return millimetres * 72 / 25.4;
}

CellStyle rightAligned()
{
    CellStyle style;
    style.hAlign = HAlign::Right;
    return style;
}

CellStyle centredBold(quint8 borders = Spreadsheet::NoBorder)
{
    CellStyle style;
    style.hAlign = HAlign::Center;
    style.bold = true;
    style.borders = borders;
    return style;
}

CellStyle topicCell(HAlign hAlign, VAlign vAlign, bool wrap)
{
    CellStyle style;
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    style.wrap = wrap;
    style.borders = Spreadsheet::BorderAll;
    return style;
}

void writeHeader(Spreadsheet::Sheet &sheet, const QString &title, const TOrganization &organization)
{
    put(sheet, 1, D, QStringLiteral("УТВЕРЖДАЮ"), rightAligned());
    put(sheet, 2, D, organization.DirectorPosition, rightAligned());
    put(sheet, 3, D, QStringLiteral("_____________________") + organization.DirectorName, rightAligned());
    put(sheet, 4, D, QStringLiteral("\"_____\" ______________ г."), rightAligned());

    putMerged(sheet, 6, B, C, QStringLiteral("Программа"), centredBold());
    putMerged(sheet, 7, B, C, QStringLiteral("инструктажа"), centredBold());
    putMerged(sheet, 8, B, C, QLatin1Char('"') + title + QLatin1Char('"'), centredBold());
    putMerged(sheet, 9, B, C, QStringLiteral("для работников организации ") + organization.ShortTitle, centredBold());

    // The cell to the left already draws the shared line with its right border, so these cells
    // leave their left one out.
    const quint8 openLeft = Spreadsheet::BorderTop | Spreadsheet::BorderRight | Spreadsheet::BorderBottom;
    put(sheet, kHeadingRow, A, QStringLiteral("№ п/п"), centredBold(Spreadsheet::BorderAll));
    put(sheet, kHeadingRow, B, QStringLiteral("Наименование"), centredBold(openLeft));
    put(sheet, kHeadingRow, C, QStringLiteral("Описание"), centredBold(openLeft));
    put(sheet, kHeadingRow, D, QStringLiteral("Кол-во минут"), centredBold(openLeft));
}

} // namespace

Spreadsheet::Sheet buildThemesSheet(const QString &title, const QList<ProgrammeTopic> &topics,
                                    const TOrganization &organization)
{
    Spreadsheet::Sheet sheet(QStringLiteral("Темы инструктажа"));
    // Indexed by the Column values, A = 0 to D = 3; a further column needs a width here and a new
    // loop bound.
    const double widths[] = {9, 35, 60, 15};
    for (int col = A; col <= D; ++col)
        sheet.setColumnWidth(col, widths[col]);
    writeHeader(sheet, title, organization);

    const CellStyle number = topicCell(HAlign::Center, VAlign::Center, false);
    const CellStyle topicTitle = topicCell(HAlign::General, VAlign::Top, true);
    const CellStyle describe = topicCell(HAlign::General, VAlign::Bottom, true);
    const CellStyle minutes = topicCell(HAlign::General, VAlign::Center, true);
    int total = 0;
    for (int n = 1; n <= topics.size(); ++n) {
        const ProgrammeTopic &topic = topics[n - 1];
        const int row = kHeadingRow + n;
        sheet.setRowHeight(row - 1, pointsOfMillimetres(kTopicRowHeightMm));
        put(sheet, row, A, QString::number(n), number);
        put(sheet, row, B, topic.title, topicTitle);
        put(sheet, row, C, topic.describe, describe);
        // Stored as a number rather than text, unlike the index in column A, so the spreadsheet
        // can calculate with it.
        sheet.setNumber(row - 1, D, topic.minutes, minutes);
        total += topic.minutes;
    }

    const int count = int(topics.size());
    // With three topics in rows 12 to 14 the total goes to row 15. When the sum is 0 that row
    // stays empty.
    if (total > 0) {
        put(sheet, kHeadingRow + 1 + count, C, QStringLiteral("Общее время:"), rightAligned());
        put(sheet, kHeadingRow + 1 + count, D, programmeTotalText(total), rightAligned());
    }
    // Two rows below the total's place whether or not a total was written: row 17 for three
    // topics.
    put(sheet, kHeadingRow + 3 + count, B, organization.ResponsPosition);
    put(sheet, kHeadingRow + 3 + count, C, QStringLiteral("______________") + organization.ResponsName);
    return sheet;
}

} // namespace Orven02
