/*
 * Reads and writes the organizations table through a dataset supplied by the caller. One table of
 * member and column pairs drives both directions, so reading a row and storing it cover the same
 * texts. Writing appends for key 0 and otherwise opens the existing row together with the record
 * the user was shown. Deleting and flagging run as groups of statements in one transaction.
 */
#include "organizationstore.h"

#include "data/datasetaction.h"

namespace Orven02 {

namespace OrganizationStore {

namespace {

// No row: the columns of a row to append.
const SqlCommand kNoOrganization{QStringLiteral("SELECT * FROM tblOrganizations WHERE 0"), {}};

SqlCommand organizationQuery(qint64 orgID)
{
    return {QStringLiteral("SELECT * FROM tblOrganizations WHERE orgID = ?1"), {orgID}};
}

// Ties a text of the record to its column; an entry in kTextColumns is enough for recordOf to read
// it and writeOrganization to store it.
struct TextColumn {
    QString OrganizationRecord::*member;
    const char *column;
};

// The record's texts and their columns.
const TextColumn kTextColumns[] = {
    {&OrganizationRecord::ShortName, "orgShortName"},
    {&OrganizationRecord::LongName, "orgLongName"},
    {&OrganizationRecord::Address, "orgAddress"},
    {&OrganizationRecord::Phones, "orgPhones"},
    {&OrganizationRecord::DirectorPosition, "orgDirectorPosition"},
    {&OrganizationRecord::DirectorName, "orgDirectorName"},
    {&OrganizationRecord::ResponsPosition, "orgResponsPosition"},
    {&OrganizationRecord::ResponsName, "orgResponsName"},
    {&OrganizationRecord::Inn, "orgInn"},
};

TSqlite3Dataset::Field field(TSqlite3Dataset &dataset, const char *column)
{
    return dataset.fieldByName(QString::fromLatin1(column));
}

// Reads the row the dataset stands on. It is also passed to openShownRowToWrite, so the stored row
// can be put in the same form as the shown one.
OrganizationRecord recordOf(TSqlite3Dataset &dataset)
{
    OrganizationRecord record;
    for (const TextColumn &text : kTextColumns)
        record.*text.member = field(dataset, text.column).asString();
    return record;
}

} // namespace

SqlCommand listQuery()
{
    return {QStringLiteral("SELECT * FROM tblOrganizations"), {}};
}

QList<OrganizationRow> listRows(TSqlite3Dataset &list)
{
    QList<OrganizationRow> rows;
    // Leaves the dataset past its last row.
    for (list.first(); !list.eof(); list.next()) {
        OrganizationRow row;
        row.ID = field(list, "orgID").asInteger();
        // Just the value 1 marks the current organization.
        row.Current = field(list, "orgCurent").asInteger() == 1;
        row.Record = recordOf(list);
        rows.append(row);
    }
    return rows;
}

qint64 writeOrganization(TSqlite3Dataset &dataset, const OrganizationRecord &organization, qint64 orgID,
                         const OrganizationRecord &shown)
{
    // Declared first so that it ends last: the key in the return statement is read while the
    // dataset is still open.
    const ClosedAtEnd closed(dataset);
    if (orgID == 0) {
        openRowToWrite(dataset, kTable, kNoOrganization, true);
        // A new organization starts unflagged; flagCurrentOrganization is what sets the flag.
        field(dataset, "orgCurent").setAsInteger(0);
    } else {
        openShownRowToWrite(dataset, kTable, organizationQuery(orgID), shown, recordOf);
    }
    for (const TextColumn &text : kTextColumns)
        field(dataset, text.column).setAsString(organization.*text.member);
    dataset.post();
    dataset.applyUpdates();
    // A new row has its key once written.
    return field(dataset, "orgID").asInteger();
}

bool isFlaggedCurrent(TSqlite3Dataset &dataset, qint64 orgID)
{
    openOn(dataset, kTable, organizationQuery(orgID));
    const ClosedAtEnd closed(dataset);
    // An unknown key, 0 included when no row has it, gives an empty result and so false.
    return dataset.recordCount() > 0 && field(dataset, "orgCurent").asInteger() == 1;
}

void deleteOrganizationWithData(TSqlite3Dataset &dataset, qint64 orgID)
{
    // The organization's own row and its rows in eight other tables, each found by the same key.
    static const char *const statements[] = {
        "DELETE FROM tblOrganizations WHERE orgID = ?1",
        "DELETE FROM tblDivisions WHERE divOrgID = ?1",
        "DELETE FROM tblPersons WHERE perOrgID = ?1",
        "DELETE FROM tblLicences WHERE licOrgID = ?1",
        "DELETE FROM tblInstructions WHERE insOrgID = ?1",
        "DELETE FROM tblInstrProff WHERE inprOrg = ?1",
        "DELETE FROM tblThemes WHERE thmOrgID = ?1",
        "DELETE FROM tblProtocols WHERE prtOrgID = ?1",
        "DELETE FROM tblItemsProtocols WHERE itprIDOrg = ?1",
    };
    QList<SqlCommand> cascade;
    for (const char *statement : statements)
        cascade.append({QString::fromLatin1(statement), {orgID}});
    // One transaction, so a failure part way does not leave, say, persons whose organization is
    // gone.
    dataset.execInTransaction(cascade);
}

void flagCurrentOrganization(TSqlite3Dataset &dataset, qint64 orgID)
{
    // Clearing comes first; in the other order it would wipe the flag just set. With 3 flagged and
    // 7 chosen, all rows go to 0 and then 7 goes to 1, so at most one key is flagged.
    dataset.execInTransaction({{QStringLiteral("UPDATE tblOrganizations SET orgCurent = 0"), {}},
                               {QStringLiteral("UPDATE tblOrganizations SET orgCurent = 1 WHERE orgID = ?1"), {orgID}}});
}

} // namespace OrganizationStore

} // namespace Orven02
