#include "divisiontree.h"

#include "data/database.h"

#include <QHash>

namespace Orven02 {

namespace {

const QString kDivisionsSql
    = QStringLiteral("SELECT divID, divParentID, divTitle FROM tblDivisions WHERE divOrgID = ?1 ORDER BY divID");

// From the top: a division is reached only through its parent, so one whose
// chain of parents does not end at the organization is never reached.
QVector<DivisionBranch> treeOrder(const QVector<DivisionBranch> &divisions)
{
    QHash<qint64, QVector<int>> children;
    for (int i = 0; i < divisions.size(); ++i)
        children[divisions[i].parentId].append(i);

    QVector<DivisionBranch> ordered;
    // Depth first without recursion; a stack of (index, depth), the children
    // pushed last first so that they come out in their order.
    QVector<std::pair<int, int>> stack;
    const auto pushChildren = [&](qint64 parentId, int depth) {
        const QVector<int> below = children.value(parentId);
        for (auto it = below.crbegin(); it != below.crend(); ++it)
            stack.append({*it, depth});
    };
    pushChildren(0, 0);
    while (!stack.isEmpty()) {
        const auto [index, depth] = stack.takeLast();
        DivisionBranch branch = divisions[index];
        branch.depth = depth;
        ordered.append(branch);
        pushChildren(branch.id, depth + 1);
    }
    return ordered;
}

} // namespace

QVector<DivisionBranch> divisionTree(const QString &databasePath, qint64 organizationId)
{
    DbConnection connection(databasePath);
    DbStatement statement(connection, kDivisionsSql);
    statement.bindAll({organizationId});
    QVector<DivisionBranch> divisions;
    while (statement.step())
        divisions.append(
            {statement.value(0).toLongLong(), statement.value(1).toLongLong(), statement.value(2).toString(), 0});
    return treeOrder(divisions);
}

} // namespace Orven02
