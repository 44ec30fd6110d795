#pragma once

// The import grid's cells: a title row with the seven captions, then one
// row per person in the column order of StaffRow (staffcheck.h).

#include "staffrow.h"

class StringGridModel;

namespace BaseKeep {

namespace StaffGrid {

// Replaces the whole grid: the title row and one row per person.
void fill(StringGridModel &grid, const StaffRows &persons);
StaffRows persons(const StringGridModel &grid);

} // namespace StaffGrid

} // namespace BaseKeep
