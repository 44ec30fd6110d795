#pragma once

// The chart of the compliance overview: one bar per row directly under the
// organization (the top-level divisions, and the persons of no division),
// its share up to date in per cent, the first row at the top.

#include "compliancesummary.h"

class QChart;
class QFont;
class QSize;

namespace Orven02 {

// A new chart; the caller owns it until a chart view takes it.
QChart *complianceChart(const ComplianceSummary &summary, int instruction);

// The least size that shows every bar's caption whole in that font.
QSize complianceChartSize(const ComplianceSummary &summary, const QFont &captionFont);

} // namespace Orven02
