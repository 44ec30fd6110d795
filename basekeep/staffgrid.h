#pragma once

// The import grid's cells: a title row with the seven captions, then one
// row per person in the column order of StaffRow.

#include "staffrow.h"

#include <QStringList>

class StringGridModel;

namespace StaffGrid {

constexpr int kColumns = 7;
// The hire date; every column before it must be filled.
constexpr int kHireDayColumn = 6;

const QStringList &captions();

// Replaces the whole grid: the title row and one row per person.
void fill(StringGridModel &grid, const StaffRows &persons);
StaffRows persons(const StringGridModel &grid);

} // namespace StaffGrid
