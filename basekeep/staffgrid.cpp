#include "staffgrid.h"

#include "ui/stringgridmodel.h"

namespace StaffGrid {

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

} // namespace StaffGrid
