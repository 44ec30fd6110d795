/*
 * Walks tblOrganizations and appends one item per record to the combo box, with the short name as
 * text and orgID as item data. Pages read that key back through currentData when they match or
 * import.
 */
#include "organizationbox.h"

#include "data/dataset.h"

#include <QComboBox>

namespace BaseKeep {

void fillOrganizationBox(QComboBox &box, const QString &databaseFile)
{
    TSqlite3Dataset organizations;
    organizations.setFileName(databaseFile);
    organizations.setTableName(QStringLiteral("tblOrganizations"));
    organizations.open();
    for (organizations.first(); !organizations.eof(); organizations.next()) {
        box.addItem(organizations.fieldByName(QStringLiteral("orgShortName")).asString(),
                    organizations.fieldByName(QStringLiteral("orgID")).asInteger());
    }
    organizations.close();
}

} // namespace BaseKeep
