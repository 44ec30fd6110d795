#pragma once

// Changes to the organizations directory that span several rows or tables.

#include <QtGlobal>

class TSqlite3Dataset;

namespace Orven02 {

// Deletes the organization and every row it owns in the eight tables, in one
// transaction: a failure leaves the organization and all its data in place.
// Professions and tasks belong to no organization and stay.
void deleteOrganizationWithData(TSqlite3Dataset &dataset, qint64 orgID);

// Flags exactly the chosen organization as current, in one transaction.
void flagCurrentOrganization(TSqlite3Dataset &dataset, qint64 orgID);

} // namespace Orven02
