/*
 * Decides which cells of a staff list must be filled and words the refusal when some are empty.
 * Columns are plain numbers from 0 to 9, and the captions, the field table and the column
 * constants all rely on the same order. The points that emptyRequiredCells() finds are what
 * emptyCellsMessage() turns into text.
 */
#include "staffcheck.h"

#include <algorithm>

namespace BaseKeep {

namespace StaffCheck {

namespace {

// Enough to find the first ones; the grid shows the very first.
constexpr int kEmptyCellsNamed = 5;

// True for columns 0, 1, 2, 4 and 5; column 3 is excepted, and so is everything from 6 on.
bool mustBeFilled(int col)
{
    return col != kPatronymicColumn && col < kHireDayColumn;
}

// Picks the field through a table of member pointers, so col must be from 0 to 9. A new column
// needs its place here and in captions() alike.
QString fieldOf(const StaffRow &row, int col)
{
    const QString StaffRow::*const fields[kColumns]
        = {&StaffRow::tblNum,     &StaffRow::lastName, &StaffRow::firstName, &StaffRow::middleName,
           &StaffRow::profession, &StaffRow::division, &StaffRow::hireDay,   &StaffRow::snils,
           &StaffRow::citizenship, &StaffRow::foreignSnils};
    return row.*fields[col];
}

} // namespace

const QStringList &captions()
{
    static const QStringList texts = {
        QStringLiteral("Таб. номер"),
        QStringLiteral("Фамилия"),
        QStringLiteral("Имя"),
        QStringLiteral("Отчество"),
        QStringLiteral("Профессия (должн.)"),
        QStringLiteral("Подразделение"),
        QStringLiteral("Дата приема"),
        QStringLiteral("СНИЛС"),
        QStringLiteral("Гражданство"),
        QStringLiteral("Номер иностранца"),
    };
    return texts;
}

QList<QPoint> emptyRequiredCells(const StaffRows &persons)
{
    QList<QPoint> cells;
    for (int row = 0; row < persons.size(); ++row) {
        for (int col = 0; col < kColumns; ++col) {
            // The third person without a last name gives (1, 3).
            if (mustBeFilled(col) && fieldOf(persons.at(row), col).isEmpty())
                cells << QPoint(col, row + 1);
        }
    }
    return cells;
}

QString emptyCellsMessage(const QList<QPoint> &cells)
{
    const QString lineBreak = QStringLiteral("\r\n");
    QString text = QStringLiteral("Пустых ячеек: %1. Импорт не выполнен.").arg(cells.size());
    // first() may not be asked for more than the list holds, hence the smaller number. With 7
    // empty cells the text names 5 and ends with "и ещё 2."; with 5 or fewer that last line is
    // left out.
    for (const QPoint &cell : cells.first(std::min<qsizetype>(cells.size(), kEmptyCellsNamed)))
        text += lineBreak + QStringLiteral("Строка %1, столбец «%2»").arg(cell.y()).arg(captions().at(cell.x()));
    if (cells.size() > kEmptyCellsNamed)
        text += lineBreak + QStringLiteral("и ещё %1.").arg(cells.size() - kEmptyCellsNamed);
    return text;
}

} // namespace StaffCheck

} // namespace BaseKeep
