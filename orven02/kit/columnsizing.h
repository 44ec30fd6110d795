#pragma once

// Column widths of the main window's grids and the splitter minimums.
// A grid takes its remembered widths when the first of them is not 0,
// otherwise widths proportional to its client width (CW, in pixels).
// The window applies the result:
//     for (const auto &[column, width] : taskColumnWidths(AppSetings, cw))
//         grid->setColumnWidth(column, width);
// A negative width may come out of a very narrow grid; the grid then
// gives that column its default width. A grid not on screen yet has no
// client width (nullopt): it gets only the widths that do not need one.

#include "appsettings.h"

#include <QList>

#include <optional>

namespace Orven02 {

struct ColumnWidth {
    int column;
    int width;
    friend bool operator==(const ColumnWidth &, const ColumnWidth &) = default;
};
using ColumnWidths = QList<ColumnWidth>;

// Nearest integer, a half going to the even neighbour: 0.5 -> 0, 1.5 -> 2.
int roundHalfEven(double value);

// Staff grid, columns 1 to 4.
ColumnWidths personColumnWidths(const TAppSetings &settings, std::optional<int> clientWidth);
// Task grid: column 1 (the done picture) and columns 3 to 7.
ColumnWidths taskColumnWidths(const TAppSetings &settings, std::optional<int> clientWidth);
// Protocol grid, columns 1, 2, 3, 4, 6 and 7.
ColumnWidths protocolColumnWidths(const TAppSetings &settings, std::optional<int> clientWidth);
// Control grid, its fixed columns 0 to 3; no client width involved.
ColumnWidths controlColumnWidths(const TAppSetings &settings);

// Grids whose widths are never remembered.
ColumnWidths instructionColumnWidths(std::optional<int> clientWidth);
ColumnWidths themeColumnWidths(std::optional<int> clientWidth);
ColumnWidths messageColumnWidths(int gridWidth); // the whole width, not the client width
ColumnWidths organizationColumnWidths(int clientWidth);

// Smallest splitter positions, applied when a position is used, never on reading.
namespace SplitterMinimum {
constexpr int Messages = 100;
constexpr int Structure = 200;
constexpr int Instructions = 200;
constexpr int Themes = 200;
} // namespace SplitterMinimum

// Raises the remembered position to the minimum when smaller, so that the
// next save writes the position actually shown, and returns it.
int applyMinimum(int &field, int minimum);

} // namespace Orven02
