#pragma once

// The control table computed from the database, without any window: one
// row per person, one pair of columns per instruction, and in each date
// cell the person's latest passed protocol of that instruction. The cells
// come in the control grid's layout, ready to be shown in one go; the day
// numbers behind the date cells are kept, so that painting never parses a
// date back from its text.
//
// Grid layout (col, row): row 0 the captions, row 1 the service row
// (instruction id in 5 + 2k, period in 6 + 2k), persons from row 2;
// columns 0-3 person number, name, profession, division, column 4 the
// person id, then per instruction k the protocol id (5 + 2k) and the
// date (6 + 2k).

#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class SqliteConnection;

namespace Orven02 {

namespace ControlLayout {
constexpr int FixedCols = 4;
constexpr int PersonIdCol = 4;
constexpr int PersonCols = 5;
constexpr int FirstDateCol = 6;
constexpr int ServiceRow = 1;
constexpr int FirstPersonRow = 2;

constexpr bool isDateCol(int col)
{
    return col >= FirstDateCol && col % 2 == 0;
}
} // namespace ControlLayout

// The periods and pass days behind the date cells.
class DeadlineCells {
public:
    DeadlineCells() = default;
    // days: one per instruction and person, instruction by instruction;
    // nullopt where no pass.
    DeadlineCells(QVector<qint64> periods, QVector<std::optional<qint64>> days);

    // Days left for the date cell at (col, row); nothing for any other cell,
    // an empty cell or a period of 0 (no repetition).
    std::optional<qint64> daysLeft(int col, int row, const QDateTime &now) const;

private:
    QVector<qint64> m_periods;
    QVector<std::optional<qint64>> m_days;
};

struct ControlTable {
    int cols = 0;
    int rows = 0;
    QVector<QString> cells; // row-major, index row * cols + col
    DeadlineCells deadlines;
};

// orderBy: one of the suffixes of kControlSortOrders; anything else is refused.
ControlTable buildControlTable(const QString &databasePath, qint64 organizationId, const QString &orderBy);

// One examined person's "Сдано" in a done protocol of an instruction of the
// organization. day is empty when the protocol has no date.
struct PassedItem {
    qint64 personId;
    qint64 instructionId;
    qint64 protocolId;
    std::optional<qint64> day;
};

// Reads every passed item of the organization once, in no particular order:
// all the dates of the table come from this one statement.
void forEachPassedItem(SqliteConnection &connection, qint64 organizationId,
                       const std::function<void(const PassedItem &)> &visit);

} // namespace Orven02
