#pragma once

// Who must be trained in a period, read off the control table: per
// instruction the persons overdue or falling due by the period's last day
// (those due before it begins are overdue by then), and, when the table
// considers the instructions' professions, the required persons who never
// passed. The table's own state and days left decide; the plan computes no
// deadline of its own.

#include "planperiod.h"

#include "control/controltable.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QVector>

#include <memory>
#include <optional>

class DbConnection;

namespace Orven02 {

// One person due for one instruction: indices into the control table.
struct PlanEntry {
    int instruction = 0;
    int person = 0;
    CellState state = CellState::NeverPassed;
    std::optional<QDate> due; // none for a person who never passed
    qint64 plannedProtocolId = 0; // a planned protocol already holding the person, 0 none
};

// What the plan is asked for; an empty set means every one.
struct PlanScope {
    PlanPeriod period;
    QSet<qint64> instructionIds;
    QSet<qint64> divisionIds;
};

// The due date as dd.mm.yyyy, "не проходил" for one who never passed.
QString dueText(const PlanEntry &entry);

// The planned protocols' persons: per instruction id and person id the
// planned protocol that holds them.
using PlannedPersons = QHash<std::pair<qint64, qint64>, qint64>;

// Every examined person of a planned protocol of the organization's instructions.
PlannedPersons readPlannedPersons(const QString &databasePath, qint64 organizationId);
PlannedPersons readPlannedPersons(DbConnection &connection, qint64 organizationId);

// The due date the table gives the cell, and whether the plan of a period
// ending on lastDay lists it.
std::optional<PlanEntry> planEntry(const ControlTable &table, int instruction, int person, QDate lastDay,
                                   const QDateTime &now);

class TrainingPlan {
public:
    TrainingPlan(std::shared_ptr<const ControlTable> table, PlanScope scope, const QDateTime &now,
                 const PlannedPersons &planned = {});

    const ControlTable &table() const { return *m_table; }
    const PlanScope &scope() const { return m_scope; }
    const QDateTime &now() const { return m_now; }
    // Instruction by instruction in the table's order, the persons in its order.
    const QVector<PlanEntry> &entries() const { return m_entries; }

private:
    std::shared_ptr<const ControlTable> m_table;
    PlanScope m_scope;
    QDateTime m_now;
    QVector<PlanEntry> m_entries;
};

} // namespace Orven02
