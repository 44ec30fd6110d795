#include "staffgrid.h"

#include "ui/stringgridmodel.h"

#include <algorithm>

namespace BaseKeep {

namespace StaffGrid {

namespace {

// Enough to find the first ones; the grid shows the very first.
constexpr int kEmptyCellsNamed = 5;

bool mustBeFilled(int col)
{
    return col != kPatronymicColumn && col != kHireDayColumn;
}

} // namespace

const QStringList &captions()
{
    static const QStringList texts = {
        QStringLiteral("Таб. номер"),         QStringLiteral("Фамилия"),       QStringLiteral("Имя"),
        QStringLiteral("Отчество"),           QStringLiteral("Профессия (должн.)"),
        QStringLiteral("Подразделение"),      QStringLiteral("Дата приема"),
    };
    return texts;
}

void fill(StringGridModel &grid, const StaffRows &persons)
{
    QVector<QString> cells;
    cells.reserve((persons.size() + 1) * kColumns);
    cells << captions();
    for (const StaffRow &row : persons)
        cells << row.tblNum << row.lastName << row.firstName << row.middleName << row.profession << row.division
              << row.hireDay;
    grid.setContents(kColumns, int(persons.size()) + 1, std::move(cells));
}

StaffRows persons(const StringGridModel &grid)
{
    StaffRows rows;
    rows.reserve(grid.gridRowCount());
    for (int r = 1; r < grid.gridRowCount(); ++r) {
        rows << StaffRow{grid.cell(0, r), grid.cell(1, r), grid.cell(2, r), grid.cell(3, r),
                         grid.cell(4, r), grid.cell(5, r), grid.cell(6, r)};
    }
    return rows;
}

QList<QPoint> emptyRequiredCells(const StringGridModel &grid)
{
    QList<QPoint> cells;
    for (int row = 1; row < grid.gridRowCount(); ++row) {
        for (int col = 0; col < kColumns; ++col) {
            if (mustBeFilled(col) && grid.cell(col, row).isEmpty())
                cells << QPoint(col, row);
        }
    }
    return cells;
}

QString emptyCellsMessage(const QList<QPoint> &cells)
{
    const QString lineBreak = QStringLiteral("\r\n");
    QString text = QStringLiteral("Пустых ячеек: %1. Импорт не выполнен.").arg(cells.size());
    for (const QPoint &cell : cells.first(std::min<qsizetype>(cells.size(), kEmptyCellsNamed)))
        text += lineBreak + QStringLiteral("Строка %1, столбец «%2»").arg(cell.y()).arg(captions().at(cell.x()));
    if (cells.size() > kEmptyCellsNamed)
        text += lineBreak + QStringLiteral("и ещё %1.").arg(cells.size() - kEmptyCellsNamed);
    return text;
}

} // namespace StaffGrid

} // namespace BaseKeep
