#pragma once

// The printed compliance overview: the organization, the instruction
// chosen and the day, and the overview's rows as a table.

#include "compliancesummary.h"

#include <QByteArray>
#include <QList>

namespace Orven02 {

// The pieces of the page, in order. Throws AppError when the template cannot be read.
QList<QByteArray> compliancePieces(const QString &appPath, const ComplianceSummary &summary, int instruction,
                                   const QString &organizationTitle);

} // namespace Orven02
