#include "organizationstore.h"

#include "data/dataset.h"

namespace Orven02 {

void deleteOrganizationWithData(TSqlite3Dataset &dataset, qint64 orgID)
{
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
    dataset.execInTransaction(cascade);
}

void flagCurrentOrganization(TSqlite3Dataset &dataset, qint64 orgID)
{
    dataset.execInTransaction({{QStringLiteral("UPDATE tblOrganizations SET orgCurent = 0"), {}},
                               {QStringLiteral("UPDATE tblOrganizations SET orgCurent = 1 WHERE orgID = ?1"), {orgID}}});
}

} // namespace Orven02
