/*
 * Turns the control grid's texts into a sheet. The fixed columns come first, then one column per
 * instruction, without the hidden id columns and the service row. Date cells are filled by the
 * days left, which DaysLeft works out from the date and the instruction's period.
 */
#include "controlsheet.h"

#include "controltable.h"

#include "data/apperror.h"
#include "data/conventions.h"

#include <QHash>
#include <QList>

#include <optional>

namespace Orven02 {

namespace {

using Spreadsheet::CellStyle;
using Spreadsheet::HAlign;
using namespace ControlLayout;

// The export's own thresholds, not the screen's.
const QRgb kOverdueFill = qRgb(255, 76, 0);
const QRgb kSoonDueFill = qRgb(99, 175, 208);
constexpr qint64 kSoonDueDays = 30;

// Days left until the date falls due again; nothing for a text that is not a date.
class DaysLeft {
public:
    explicit DaysLeft(const QDateTime &now) : m_now(now) {}

    // Only the elapsed days are cached, since the period differs by instruction. A text that is
    // not a date is cached as nothing, so it is parsed once too.
    std::optional<qint64> of(const QString &dateText, qint64 period)
    {
        auto found = m_elapsed.constFind(dateText);
        if (found == m_elapsed.constEnd())
            found = m_elapsed.insert(dateText, elapsedDays(dateText));
        return found->has_value() ? std::optional<qint64>(period - **found) : std::nullopt;
    }

private:
    std::optional<qint64> elapsedDays(const QString &dateText) const
    {
        try {
            return Conventions::wholeDaysBetween(Conventions::dateFromText(dateText), m_now);
        } catch (const AppError &) {
            return std::nullopt;
        }
    }

    QDateTime m_now;
    // The same dates recur in thousands of cells.
    QHash<QString, std::optional<qint64>> m_elapsed;
};

CellStyle dateStyle(const std::optional<qint64> &daysLeft)
{
    CellStyle style;
    // With a period of 365, a date 365 days ago leaves 0 and is overdue, 340 days ago leaves 25
    // and is due soon, and 334 days ago leaves 31 and gets no fill.
    if (daysLeft && *daysLeft <= 0)
        style.fill = kOverdueFill;
    else if (daysLeft && *daysLeft <= kSoonDueDays)
        style.fill = kSoonDueFill;
    return style;
}

} // namespace

Spreadsheet::Sheet buildControlSheet(const TextGrid &grid, const QDateTime &now)
{
    Spreadsheet::Sheet sheet(QStringLiteral("Контроль"));
    CellStyle centred;
    centred.hAlign = HAlign::Center;
    for (int col = 0; col < FixedCols; ++col)
        sheet.setText(0, col, grid.cell(col, 0), centred);

    // Instruction k: its dates in the grid's k-th date column, written to column E + k.
    QList<int> dateColumns;
    QList<qint64> periods;
    for (int gridCol = FirstDateCol; gridCol < grid.cols; gridCol += 2) {
        // The size before the append is this instruction's k, so the output columns have no gaps.
        sheet.setText(0, FixedCols + int(dateColumns.size()),
                      grid.cell(gridCol, 0).replace(QStringLiteral("\r\n"), QStringLiteral(" ")), centred);
        dateColumns.append(gridCol);
        // Kept in step with dateColumns: index k means the same instruction in both.
        periods.append(grid.cell(gridCol, ServiceRow).toLongLong());
    }

    DaysLeft daysLeft(now);
    for (int row = FirstPersonRow; row < grid.rows; ++row) {
        for (int col = 0; col < FixedCols; ++col)
            sheet.setText(row - 1, col, grid.cell(col, row));
        for (int k = 0; k < dateColumns.size(); ++k) {
            const QString date = grid.cell(dateColumns[k], row);
            // An empty cell or a period of 0 gets no fill; 0 would otherwise make past dates
            // overdue.
            const bool coloured = !date.isEmpty() && periods[k] != 0;
            // One row up, because the service row is left out.
            sheet.setText(row - 1, FixedCols + k, date,
                          coloured ? dateStyle(daysLeft.of(date, periods[k])) : CellStyle());
        }
    }
    return sheet;
}

} // namespace Orven02
