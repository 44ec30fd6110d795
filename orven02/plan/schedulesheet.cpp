/*
 * Lays the schedule out on one sheet, from the approval lines down to the counts. Column 0 holds
 * the instruction titles, column 1 + month the months and the last column the totals, so the grid
 * relies on scheduleCaptions giving one caption for each of these. With names, an instruction
 * takes a second row listing the persons behind its counts.
 */
#include "schedulesheet.h"

#include "data/conventions.h"

namespace Orven02 {

namespace {

using Spreadsheet::CellStyle;
using Spreadsheet::HAlign;
using Spreadsheet::VAlign;

// Counted from 0: rows 0 to 4 hold the approval lines, the title and the organization with its
// period. Another line above means raising this.
constexpr int kCaptionRow = 5;

} // namespace

QString periodText(const PlanPeriod &period)
{
    return QStringLiteral("с %1 по %2")
        .arg(Conventions::textFromDate(period.from), Conventions::textFromDate(period.to));
}

Spreadsheet::Sheet buildScheduleSheet(const PlanSchedule &schedule, const TOrganization &organization, bool withNames)
{
    Spreadsheet::Sheet sheet(QStringLiteral("План-график"));
    CellStyle bold;
    bold.bold = true;
    const QStringList captions = scheduleCaptions(schedule);
    const int lastCol = int(captions.size()) - 1;
    sheet.setText(0, lastCol, QStringLiteral("УТВЕРЖДАЮ"), bold);
    sheet.setText(1, lastCol, organization.DirectorPosition);
    sheet.setText(2, lastCol, QStringLiteral("____________ %1").arg(organization.DirectorName));
    sheet.setText(3, 0, kScheduleTitle, bold);
    // Both texts go in with one arg call, so a percent sign and digit inside the organization's
    // title is not taken for a placeholder.
    sheet.setText(4, 0,
                  QStringLiteral("%1, %2").arg(organization.FullTitle, periodText(schedule.plan().scope().period)));

    CellStyle caption = bold;
    caption.hAlign = HAlign::Center;
    caption.borders = Spreadsheet::BorderAll;
    for (int col = 0; col < captions.size(); ++col)
        sheet.setText(kCaptionRow, col, captions[col], caption);
    sheet.setColumnWidth(0, 45);
    for (int col = 1; col < captions.size(); ++col)
        sheet.setColumnWidth(col, withNames ? 30 : 14);

    CellStyle cell;
    cell.borders = Spreadsheet::BorderAll;
    CellStyle namesCell = cell;
    namesCell.wrap = true;
    namesCell.vAlign = VAlign::Top;
    // The row is counted apart from the loop, as an instruction takes one row or two: the second
    // instruction starts at row 7 without names, at row 8 with them.
    int at = kCaptionRow + 1;
    for (const ScheduleRow &row : schedule.rows()) {
        sheet.setText(at, 0, schedule.plan().table().instructions().at(row.instruction).title, cell);
        for (int month = 0; month < row.byMonth.size(); ++month)
            sheet.setNumber(at, 1 + month, double(row.byMonth[month].size()), cell);
        sheet.setNumber(at, lastCol, schedule.total(row), cell);
        ++at;
        if (withNames) {
            sheet.setText(at, 0, QStringLiteral("сотрудники"), namesCell);
            for (int month = 0; month < row.byMonth.size(); ++month)
                sheet.setText(at, 1 + month, schedule.names(row.byMonth[month]), namesCell);
            ++at;
        }
    }
    return sheet;
}

} // namespace Orven02
