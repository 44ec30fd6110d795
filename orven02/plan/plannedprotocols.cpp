#include "plannedprotocols.h"

#include "data/conventions.h"
#include "data/database.h"
#include "protocols/protocolreason.h"
#include "protocols/protocolrules.h"
#include "protocols/protocolstore.h"

#include <algorithm>
#include <iterator>

namespace Orven02 {

namespace {

const QString kPlannedReason = QStringLiteral("Повторный");

// One protocol to write: the instruction and the division it is for, and
// its persons' entries.
struct PlannedGroup {
    int instruction = 0;
    qint64 divisionId = 0;
    QList<int> entries;
};

QList<PlannedGroup> groupsOf(const TrainingPlan &plan, const QList<int> &chosenEntries, bool perDivision)
{
    QList<PlannedGroup> groups;
    for (int index : chosenEntries) {
        const PlanEntry &entry = plan.entries().at(index);
        if (entry.plannedProtocolId != 0)
            continue;
        const qint64 division = plan.table().persons().at(entry.person).divisionId;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const PlannedGroup &candidate) {
            return candidate.instruction == entry.instruction && (!perDivision || candidate.divisionId == division);
        });
        if (group == groups.end()) {
            groups.append({entry.instruction, division, {}});
            group = std::prev(groups.end());
        }
        group->entries.append(index);
    }
    // Instruction by instruction, keeping the order of first appearance within one.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const PlannedGroup &a, const PlannedGroup &b) { return a.instruction < b.instruction; });
    return groups;
}

// The division of every person of the group when they share one, else 0:
// the editor then asks for it.
qint64 sharedDivision(const TrainingPlan &plan, const PlannedGroup &group)
{
    const qint64 first = plan.table().persons().at(plan.entries().at(group.entries.first()).person).divisionId;
    for (int index : group.entries)
        if (plan.table().persons().at(plan.entries().at(index).person).divisionId != first)
            return 0;
    return first;
}

QList<ProtocolItem> commissionItems(const QList<TCommissionMember> &members)
{
    QList<ProtocolItem> items;
    for (const TCommissionMember &member : members)
        items.append({member.ID, {}, member.Name, member.Position, {}, {}});
    return items;
}

} // namespace

QList<qint64> createPlannedProtocols(const QString &databasePath, qint64 organizationId, const TrainingPlan &plan,
                                     const QList<int> &chosenEntries, const PlannedProtocolsRequest &request)
{
    const QList<ProtocolItem> commission = commissionItems(request.commission);
    DbConnection db(databasePath);
    DbTransaction transaction(db);
    // Another engineer may have planned some of them since the plan was
    // read: what is planned is read again under the lock, and one press
    // writes all its protocols or none.
    transaction.lockNamed(QStringLiteral("planned protocols"));
    const PlannedPersons planned = readPlannedPersons(db, organizationId);
    QList<qint64> written;
    for (const PlannedGroup &group : groupsOf(plan, chosenEntries, request.perDivision)) {
        ProtocolRecord header;
        header.Date = Conventions::textFromDate(request.date);
        header.Status = ProtocolRules::kPlannedStatus;
        header.InstructionID = plan.table().instructions().at(group.instruction).id;
        header.DivisionID = sharedDivision(plan, group);
        header.Reason = ProtocolReasons::pack({kPlannedReason, Conventions::kBlankDateText, {}});
        QList<ProtocolItem> persons;
        for (int index : group.entries) {
            const ControlTable::Person &person = plan.table().persons().at(plan.entries().at(index).person);
            if (!planned.contains({header.InstructionID, person.id}))
                persons.append({person.id, person.number, person.name, person.profession, {}, {}});
        }
        if (!persons.isEmpty())
            written << ProtocolStore::insertProtocol(db, organizationId, header, persons, commission);
    }
    transaction.commit();
    return written;
}

} // namespace Orven02
