#pragma once

// The organizations directory in the database (tblOrganizations): the list,
// one organization as its editor writes it, the current-organization flag,
// and the deletion of an organization with everything it owns.

#include "data/dataset.h"

#include <QList>
#include <QString>

namespace Orven02 {

struct OrganizationRecord {
    QString ShortName;
    QString LongName;
    QString Address;
    QString Phones;
    QString DirectorPosition;
    QString DirectorName;
    QString ResponsPosition;
    QString ResponsName;
    QString Inn; // ten or twelve digits, or empty

    friend bool operator==(const OrganizationRecord &, const OrganizationRecord &) = default;
};

// One row of the list: the key, the current-organization flag and the texts.
struct OrganizationRow {
    qint64 ID = 0;
    bool Current = false;
    OrganizationRecord Record;
};

namespace OrganizationStore {

inline const QString kTable = QStringLiteral("tblOrganizations");

// Every organization in the order they were added.
SqlCommand listQuery();
// The rows of an open listQuery, in its order.
QList<OrganizationRow> listRows(TSqlite3Dataset &list);

// Writes a new organization, not current (orgID 0), or the organization
// orgID, which keeps its flag; returns the row's key. An existing row is
// written only while it still holds what the editor showed (shown):
// changed or deleted meanwhile, it is refused with DbRowChangedError.
qint64 writeOrganization(TSqlite3Dataset &dataset, const OrganizationRecord &organization, qint64 orgID,
                         const OrganizationRecord &shown);

// Whether the row orgID exists and is flagged as the current organization.
bool isFlaggedCurrent(TSqlite3Dataset &dataset, qint64 orgID);

// Deletes the organization and every row it owns in the eight tables, in one
// transaction: a failure leaves the organization and all its data in place.
// Professions and tasks belong to no organization and stay.
void deleteOrganizationWithData(TSqlite3Dataset &dataset, qint64 orgID);

// Flags exactly the chosen organization as current, in one transaction.
void flagCurrentOrganization(TSqlite3Dataset &dataset, qint64 orgID);

} // namespace OrganizationStore

} // namespace Orven02
