#pragma once

// Planned protocols made from a plan's chosen persons: one per instruction
// (and per division when asked), status "Запланирован", the day chosen, the
// persons with an empty result and the default commission. Persons already
// in a planned protocol of the instruction are not added again.

#include "trainingplan.h"

#include "protocols/commissionfile.h"

#include <QList>

namespace Orven02 {

struct PlannedProtocolsRequest {
    QDate date;
    bool perDivision = false;
    QList<TCommissionMember> commission; // the default one; may be empty
};

// Writes the protocols with their rows in one transaction and returns their
// keys in the order written: instruction by instruction, divisions in the
// order their first person comes. Entries planned already, by the plan or
// since it was read, are left out; a group left with nobody gets no
// protocol.
QList<qint64> createPlannedProtocols(const QString &databasePath, qint64 organizationId, const TrainingPlan &plan,
                                     const QList<int> &chosenEntries, const PlannedProtocolsRequest &request);

} // namespace Orven02
