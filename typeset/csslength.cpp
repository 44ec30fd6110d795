/*
 * Matches one CSS length whole against a number with an optional unit, and multiplies it by the
 * unit's size from a small table.
 */
#include "csslength.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace {

struct LengthUnit {
    const char *name;
    double millimetres;
};

// CSS counts 72 points or 96 pixels to the inch, so "96px" gives 25.4.
constexpr std::array<LengthUnit, 5> kUnits{{
    {"mm", 1.0},
    {"cm", 10.0},
    {"in", 25.4},
    {"pt", 25.4 / 72},
    {"px", 25.4 / 96},
}};

} // namespace

std::optional<double> millimetresOf(const QString &length)
{
    // Only lower-case units match, so callers lower the text first; ".5cm" is read, "5.mm" and
    // "-1mm" are not.
    static const QRegularExpression pattern(QStringLiteral("^(\\d*\\.?\\d+)([a-z]*)$"));
    const QRegularExpressionMatch match = pattern.match(length);
    if (!match.hasMatch())
        return std::nullopt;
    const double value = match.captured(1).toDouble();
    const QString unit = match.captured(2);
    if (unit.isEmpty()) // only a zero may go without its unit
        return value == 0 ? std::optional<double>(0) : std::nullopt;
    const auto known = std::find_if(kUnits.begin(), kUnits.end(), [&unit](const LengthUnit &candidate) {
        return unit == QLatin1StringView(candidate.name);
    });
    if (known == kUnits.end())
        return std::nullopt;
    return value * known->millimetres;
}
