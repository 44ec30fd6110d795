#pragma once

// A staff list's columns and the cells an import needs filled, whether the
// list stands in the import grid or came straight from a file.

#include "staffrow.h"

#include <QList>
#include <QPoint>
#include <QStringList>

namespace BaseKeep {

namespace StaffCheck {

// The columns in the order of StaffRow.
constexpr int kColumns = 10;
// May be empty: foreign workers have no patronymic, the hire date
// defaults, and the numbers for the register (from the СНИЛС on) are
// optional. Every other column must be filled.
constexpr int kPatronymicColumn = 3;
constexpr int kHireDayColumn = 6;
constexpr int kSnilsColumn = 7;

const QStringList &captions();

// The empty cells that must be filled, row by row from the top, as
// (column, row) with the first person in row 1, as the grid numbers them.
QList<QPoint> emptyRequiredCells(const StaffRows &persons);
// One message for all of them: their count and where the first ones are.
QString emptyCellsMessage(const QList<QPoint> &cells);

} // namespace StaffCheck

} // namespace BaseKeep
