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

// The dates of the cells, read once for each distinct text (the same dates
// recur in thousands of cells), and the days left until each falls due
// again; nothing for a text that is not a date.
class CellDates {
public:
    explicit CellDates(const QDateTime &now) : m_now(now) {}

    std::optional<QDate> dateOf(const QString &dateText) { return entry(dateText).date; }

    std::optional<qint64> daysLeft(const QString &dateText, qint64 period)
    {
        const std::optional<qint64> &elapsed = entry(dateText).elapsed;
        return elapsed ? std::optional<qint64>(period - *elapsed) : std::nullopt;
    }

private:
    struct Entry {
        std::optional<QDate> date;
        std::optional<qint64> elapsed;
    };

    const Entry &entry(const QString &dateText)
    {
        auto found = m_entries.constFind(dateText);
        if (found == m_entries.constEnd())
            found = m_entries.insert(dateText, read(dateText));
        return *found;
    }

    Entry read(const QString &dateText) const
    {
        try {
            const QDate date = Conventions::dateFromText(dateText);
            return {date, Conventions::wholeDaysBetween(date, m_now)};
        } catch (const AppError &) {
            return {};
        }
    }

    QDateTime m_now;
    QHash<QString, Entry> m_entries;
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
        sheet.setText(0, FixedCols + int(dateColumns.size()),
                      grid.cell(gridCol, 0).replace(QStringLiteral("\r\n"), QStringLiteral(" ")), centred);
        dateColumns.append(gridCol);
        periods.append(grid.cell(gridCol, ServiceRow).toLongLong());
    }

    CellDates dates(now);
    for (int row = FirstPersonRow; row < grid.rows; ++row) {
        for (int col = 0; col < FixedCols; ++col)
            sheet.setText(row - 1, col, grid.cell(col, row));
        for (int k = 0; k < dateColumns.size(); ++k) {
            const QString date = grid.cell(dateColumns[k], row);
            const bool coloured = !date.isEmpty() && periods[k] != 0;
            const CellStyle style = coloured ? dateStyle(dates.daysLeft(date, periods[k])) : CellStyle();
            // A date cell sorts as a date in the spreadsheet; any other text stays text.
            if (const std::optional<QDate> day = date.isEmpty() ? std::nullopt : dates.dateOf(date))
                sheet.setDate(row - 1, FixedCols + k, *day, style);
            else
                sheet.setText(row - 1, FixedCols + k, date, style);
        }
    }
    return sheet;
}

} // namespace Orven02
