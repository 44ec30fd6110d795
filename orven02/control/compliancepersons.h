#pragma once

// The persons behind a count of the compliance overview, as the rows of the
// list under it: name, division, profession, instruction, the date of the
// last pass (or what the control table shows instead), and the person's id.

#include "compliancesummary.h"

namespace Orven02 {

const QStringList &compliancePersonCaptions();
constexpr int kCompliancePersonIdColumn = 5;

// The captions, then a row per cell, row after row.
QVector<QString> compliancePersonCells(const ControlTable &table, const QVector<ComplianceCell> &cells);

} // namespace Orven02
