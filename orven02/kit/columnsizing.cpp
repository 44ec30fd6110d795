/*
 * Turns remembered settings or a grid's client width into pairs of column and width. The functions
 * touch no widget and no global: settings come in as an argument, and only applyMinimum() changes
 * what it is given. Proportional shares are rounded by roundHalfEven() in some grids and cut by
 * integer division in others.
 */
#include "columnsizing.h"

#include <cmath>

namespace Orven02 {

int roundHalfEven(double value)
{
    // The floor makes the fraction 0 or more for negative values too: 2.5 stays at 2, 3.5 goes up
    // to 4, and -0.5 has the odd floor -1 and goes up to 0.
    const double below = std::floor(value);
    const double fraction = value - below;
    const bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0);
    return int(up ? below + 1 : below);
}

ColumnWidths personColumnWidths(const TAppSetings &s, std::optional<int> clientWidth)
{
    // Column 1 alone decides for the whole set, so the widths must be remembered together; a 0 in
    // a later column is passed on as it is.
    if (s.TblPersonCol1Width != 0)
        return {{1, s.TblPersonCol1Width}, {2, s.TblPersonCol2Width}, {3, s.TblPersonCol3Width},
                {4, s.TblPersonCol4Width}};
    if (!clientWidth)
        return {};
    const int cw = *clientWidth;
    return {{1, roundHalfEven(cw * 0.1)}, {2, roundHalfEven(cw * 0.4)}, {3, roundHalfEven(cw * 0.3)},
            {4, roundHalfEven(cw * 0.2)}};
}

ColumnWidths taskColumnWidths(const TAppSetings &s, std::optional<int> clientWidth)
{
    constexpr ColumnWidth donePicture{1, 24};
    if (s.TblTaskCol3Width != 0)
        return {donePicture,           {3, s.TblTaskCol3Width}, {4, s.TblTaskCol4Width},
                {5, s.TblTaskCol5Width}, {6, s.TblTaskCol6Width}, {7, s.TblTaskCol7Width}};
    if (!clientWidth)
        return {donePicture};
    // What is left after the picture and the due-date column, in six parts;
    // the description takes three of them.
    const int part = (*clientWidth - 104) / 6;
    // At a client width of 704 a part is 100, and 24 + 80 + 6 * 100 fills the grid exactly;
    // otherwise the division leaves up to five pixels over.
    return {donePicture, {3, 80}, {4, part}, {5, 3 * part}, {6, part}, {7, part}};
}

ColumnWidths protocolColumnWidths(const TAppSetings &s, std::optional<int> clientWidth)
{
    if (s.TblProtocolsCol1Width != 0)
        return {{1, s.TblProtocolsCol1Width}, {2, s.TblProtocolsCol2Width}, {3, s.TblProtocolsCol3Width},
                {4, s.TblProtocolsCol4Width}, {6, s.TblProtocolsCol6Width}, {7, s.TblProtocolsCol7Width}};
    if (!clientWidth)
        return {};
    const int cw = *clientWidth;
    return {{1, cw / 16}, {2, cw / 12}, {3, cw / 3}, {4, cw / 4}, {6, cw / 5}, {7, cw / 10}};
}

ColumnWidths controlColumnWidths(const TAppSetings &s)
{
    if (s.TblControlCol0Width != 0)
        return {{0, s.TblControlCol0Width}, {1, s.TblControlCol1Width}, {2, s.TblControlCol2Width},
                {3, s.TblControlCol3Width}};
    return {{0, 65}, {1, 190}, {2, 190}, {3, 190}};
}

ColumnWidths instructionColumnWidths(std::optional<int> clientWidth)
{
    if (!clientWidth)
        return {{1, 32}};
    return {{1, 32}, {2, *clientWidth - 32}};
}

ColumnWidths themeColumnWidths(std::optional<int> clientWidth)
{
    if (!clientWidth)
        return {{1, 32}};
    // At 800 this gives 32 + 592 + 176, the full width.
    return {{1, 32}, {2, roundHalfEven(*clientWidth * 0.74)}, {3, roundHalfEven(*clientWidth * 0.22)}};
}

ColumnWidths messageColumnWidths(int gridWidth)
{
    return {{0, 24}, {1, gridWidth - 28}};
}

ColumnWidths organizationColumnWidths(int clientWidth)
{
    return {{1, 20}, {2, clientWidth - 20}};
}

int applyMinimum(int &field, int minimum)
{
    if (field < minimum)
        field = minimum;
    return field;
}

} // namespace Orven02
