#pragma once

// The import grid's cells: a title row with the seven captions, then one
// row per person in the column order of StaffRow.

#include "staffrow.h"

#include <QList>
#include <QPoint>
#include <QStringList>

class StringGridModel;

namespace BaseKeep {

namespace StaffGrid {

constexpr int kColumns = 7;
// May be empty: foreign workers have no patronymic, and the hire date
// defaults. Every other column must be filled.
constexpr int kPatronymicColumn = 3;
constexpr int kHireDayColumn = 6;

const QStringList &captions();

// Replaces the whole grid: the title row and one row per person.
void fill(StringGridModel &grid, const StaffRows &persons);
StaffRows persons(const StringGridModel &grid);

// The empty cells that must be filled, row by row from the top, as
// (column, row) in grid coordinates.
QList<QPoint> emptyRequiredCells(const StringGridModel &grid);
// One message for all of them: their count and where the first ones are.
QString emptyCellsMessage(const QList<QPoint> &cells);

} // namespace StaffGrid

} // namespace BaseKeep
