#pragma once

// The organization's divisions in the order of the tree on the structure
// page: each division followed by its sub-divisions, the children of one
// parent in the order they were added.

#include <QString>
#include <QVector>

namespace Orven02 {

struct DivisionBranch {
    qint64 id = 0;
    qint64 parentId = 0; // 0: directly under the organization
    QString title;
    int depth = 0; // 0 for a top-level division
};

// A division whose parent is not a division of the organization is left
// out, as the tree leaves it out.
QVector<DivisionBranch> divisionTree(const QString &databasePath, qint64 organizationId);

} // namespace Orven02
