#pragma once

// What the control page does with the protocols behind its current cell.
// The grid is the control table in its usual layout: persons from row 2
// with their id in column 4, and per instruction a hidden column (the
// instruction id in row 1, protocol ids below) left of its date column.

class QWidget;
class StringGrid;

namespace Orven02 {

// "Провести инструктаж": on a date column of a person row, opens the quick
// instruction for that person and instruction. True when one was recorded;
// the control table then needs a rebuild. Anywhere else nothing happens.
bool runQuickInstruction(QWidget *parent, const StringGrid &controlGrid);

// "Открыть протокол": opens the protocol editor on the protocol behind the
// current date cell. A quick instruction has no protocol to show: it is
// refused with a warning and CurrentProtocolID returns to 0. An empty cell
// or any other column does nothing.
void openControlCellProtocol(QWidget *parent, const StringGrid &controlGrid);

} // namespace Orven02
