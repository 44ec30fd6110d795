#pragma once

// The control grid's current cell told by what it shows rather than where:
// the person by id and, on a date column, the instruction by id, with the
// place in the viewport where the cell shows. A rebuild may shift rows
// (persons come and go) and columns (instructions do); the same cell is
// found again by its ids.

#include <QPoint>
#include <QString>

#include <optional>

class StringGrid;

namespace Orven02 {

struct ControlPlace {
    QString personId;
    QString instructionId; // empty on the person's own columns
    int personCol = -1; // which of them
    QPoint topLeft;
};

// Nothing when there is no current cell on a person's row and a shown column.
std::optional<ControlPlace> currentControlPlace(const StringGrid &grid);

// Makes the same cell current at the same place in the viewport. When its
// person or instruction is no longer in the grid nothing changes.
void restoreControlPlace(StringGrid &grid, const ControlPlace &place);

} // namespace Orven02
