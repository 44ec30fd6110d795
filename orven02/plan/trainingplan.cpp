/*
 * Reads from the control table who must be trained by the end of a period, and notes who is
 * already in a planned protocol. The planned persons are read from the database beforehand and
 * given to the TrainingPlan constructor, which walks the instructions and persons in scope and
 * asks planEntry about each pair. One moment, now, serves for the whole walk, so the entries agree
 * with each other.
 */
#include "trainingplan.h"

#include "data/conventions.h"
#include "data/database.h"
#include "protocols/protocolrules.h"

namespace Orven02 {

namespace {

const QString kPlannedPersonsSql
    = QStringLiteral("SELECT prtInstr, itprIDPerson, prtID FROM tblProtocols CROSS JOIN tblItemsProtocols "
                     "WHERE itprIDProtocol = prtID AND itprComMember = 0 AND prtStatus = ?2 "
                     "AND prtInstr IN (SELECT insID FROM tblInstructions WHERE insOrgID = ?1) ORDER BY prtID");

bool inScope(const QSet<qint64> &chosen, qint64 id)
{
    return chosen.isEmpty() || chosen.contains(id);
}

} // namespace

QString dueText(const PlanEntry &entry)
{
    return entry.due ? Conventions::textFromDate(*entry.due) : kNeverPassedText;
}

PlannedPersons readPlannedPersons(const QString &databasePath, qint64 organizationId)
{
    DbConnection connection(databasePath);
    return readPlannedPersons(connection, organizationId);
}

PlannedPersons readPlannedPersons(DbConnection &connection, qint64 organizationId)
{
    DbStatement statement(connection, kPlannedPersonsSql);
    statement.bindAll({organizationId, ProtocolRules::kPlannedStatus});
    PlannedPersons planned;
    // Rows come in prtID order and insert replaces an earlier value, so a person in planned
    // protocols 7 and 9 of one instruction is kept with 9.
    while (statement.step())
        planned.insert({statement.value(0).toLongLong(), statement.value(1).toLongLong()},
                       statement.value(2).toLongLong());
    return planned;
}

std::optional<PlanEntry> planEntry(const ControlTable &table, int instruction, int person, QDate lastDay,
                                   const QDateTime &now)
{
    const CellState state = table.state(instruction, person, now);
    switch (state) {
    case CellState::NotRequired:
    case CellState::NoDeadline:
        return std::nullopt;
    case CellState::NeverPassed:
        // A person who never passed is listed only when the table tells the standing of this pair;
        // the entry then carries no due date.
        if (!table.tellsStanding(instruction, person))
            return std::nullopt;
        return PlanEntry{instruction, person, state, std::nullopt};
    case CellState::UpToDate:
    case CellState::DueSoon:
    case CellState::Overdue:
        break;
    }
    // An instruction takes two columns in the table's layout, so instruction 3 is looked up at
    // FirstDateCol + 6.
    const std::optional<qint64> left
        = table.daysLeft(ControlLayout::FirstDateCol + 2 * instruction, ControlLayout::FirstPersonRow + person, now);
    // Days are counted from the date of now: 5 left on the 10th gives the 15th, and a negative
    // number gives a past day. No number is taken as due today.
    const QDate due = now.date().addDays(left.value_or(0));
    // An overdue cell is listed whatever the period; for the others a due date on lastDay itself
    // still counts as inside.
    if (state != CellState::Overdue && due > lastDay)
        return std::nullopt;
    return PlanEntry{instruction, person, state, due};
}

TrainingPlan::TrainingPlan(std::shared_ptr<const ControlTable> table, PlanScope scope, const QDateTime &now,
                           const PlannedPersons &planned)
    : m_table(std::move(table)), m_scope(std::move(scope)), m_now(now)
{
    // The table and scope parameters have been moved from by now, so the loops must read the
    // members.
    const QVector<ControlTable::Instruction> &instructions = m_table->instructions();
    const QVector<ControlTable::Person> &persons = m_table->persons();
    for (int k = 0; k < instructions.size(); ++k) {
        if (!inScope(m_scope.instructionIds, instructions[k].id))
            continue;
        for (int i = 0; i < persons.size(); ++i) {
            if (!inScope(m_scope.divisionIds, persons[i].divisionId))
                continue;
            if (std::optional<PlanEntry> entry = planEntry(*m_table, k, i, m_scope.period.to, m_now)) {
                // A pair found in no planned protocol gives 0, which the entry uses for none.
                entry->plannedProtocolId = planned.value({instructions[k].id, persons[i].id});
                m_entries.append(*entry);
            }
        }
    }
}

} // namespace Orven02
