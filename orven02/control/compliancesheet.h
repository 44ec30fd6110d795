#pragma once

// The compliance overview as a spreadsheet: a title line naming the
// instruction chosen and the day, the captions, then a row per division,
// sub-divisions indented.

#include "compliancesummary.h"

#include "spreadsheet/sheet.h"

namespace Orven02 {

Spreadsheet::Sheet buildComplianceSheet(const ComplianceSummary &summary, int instruction);

} // namespace Orven02
