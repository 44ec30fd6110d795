#pragma once

// How the control page sizes its grid: a title row of the design's height, or
// a few lines high when that is more, and instruction date columns wide
// enough for a whole date and, within reason, for the longest word of the
// instruction's title, unless the user gave the instruction's column a width
// of their own.

#include "kit/appsettings.h"

class StringGrid;

namespace Orven02 {

// The title row's height: the design's 100 px, or more when a few lines of
// the instruction titles' font need it.
int controlTitleHeight(const StringGrid &grid);

// The instruction behind a date column, as its service row holds it.
qint64 instructionIdOfCol(const StringGrid &grid, int col);

// A date column's width: the user's width for its instruction, else the default.
int instructionColWidth(const StringGrid &grid, int col, const InstructionWidths &userWidths);

} // namespace Orven02
