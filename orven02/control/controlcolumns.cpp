#include "controlcolumns.h"

#include "controltable.h"

#include "ui/stringgrid.h"

#include <QRegularExpression>

#include <algorithm>

namespace Orven02 {

namespace {

using namespace ControlLayout;

// The title row is at least the design's height, and taller when four lines
// of the titles' font need more: typical titles fit in four lines of a
// column one date wide.
constexpr int kDesignTitleHeight = 100;
const QString kTitleLines = QStringLiteral("0\n0\n0\n0");
const QString kWidestDate = QStringLiteral("00.00.0000");

// A title's longest word widens its column up to two and a half dates'
// width (with Windows' fonts a Cyrillic word is wide beside the digits, and
// "электробезопасности" is a common one); a longer word ends in "…" in the
// title, since a word is never broken. A line may end after a hyphen, so the
// parts of a hyphenated word count as words.
int widestWordWidth(const StringGrid &grid, int col)
{
    static const QRegularExpression kBreaks(QStringLiteral("(?<=-)|\\s+"));
    int widest = 0;
    for (const QString &word : grid.gridModel()->titleText(col).split(kBreaks, Qt::SkipEmptyParts))
        widest = std::max(widest, grid.titleSize(col, word).width());
    return widest;
}

} // namespace

int controlTitleHeight(const StringGrid &grid)
{
    return std::max(kDesignTitleHeight, grid.titleSize(FirstDateCol, kTitleLines).height());
}

qint64 instructionIdOfCol(const StringGrid &grid, int col)
{
    return grid.cell(col - 1, ServiceRow).toLongLong();
}

int instructionColWidth(const StringGrid &grid, int col, const InstructionWidths &userWidths)
{
    const int userWidth = userWidths.value(instructionIdOfCol(grid, col));
    if (userWidth > 0)
        return userWidth;
    const int dateWidth = grid.textColWidth(kWidestDate);
    return std::max(dateWidth, std::min(widestWordWidth(grid, col), dateWidth * 5 / 2));
}

} // namespace Orven02
