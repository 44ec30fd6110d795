/*
 * Finds the organization a command works on by loading the database's whole list and searching it
 * in memory. An ID of 0 stands for no choice: chosenOrganizationId passes it on, while
 * chosenOrganization turns it into an error. Each lookup reads the list afresh.
 */
#include "organization.h"

#include "data/apperror.h"
#include "organizations/organizationstore.h"

#include <algorithm>

namespace Orvenctl {

using namespace Orven02;

namespace {
const QString kOrganizationOption = QStringLiteral("org");

// The members are filled by position, so this order must follow the declaration of TOrganization:
// two strings swapped would still compile.
TOrganization fromRow(const OrganizationRow &row)
{
    const OrganizationRecord &r = row.Record;
    return {row.ID, r.ShortName, r.LongName, r.DirectorPosition, r.DirectorName, r.ResponsPosition, r.ResponsName};
}

QList<OrganizationRow> organizationRows(const QString &databasePath)
{
    TSqlite3Dataset list;
    list.setFileName(databasePath);
    const SqlCommand query = OrganizationStore::listQuery();
    list.setSQL(query.sql, query.params);
    list.open();
    return OrganizationStore::listRows(list);
}
} // namespace

void addOrganizationOption(CommandLine &commandLine)
{
    commandLine.addOption({kOrganizationOption,
                           QStringLiteral("Организация (orgID); по умолчанию текущая организация программы."),
                           QStringLiteral("ID")});
}

TOrganization organizationById(const QString &databasePath, qint64 organizationId)
{
    const QList<OrganizationRow> rows = organizationRows(databasePath);
    const auto found = std::ranges::find(rows, organizationId, &OrganizationRow::ID);
    if (found == rows.end())
        throw AppError(QStringLiteral("Нет организации с номером %1").arg(organizationId));
    return fromRow(*found);
}

qint64 chosenOrganizationId(const CommandLine &commandLine, const QString &databasePath)
{
    // A number given in --org must exist: an unknown one throws and does not fall back to the
    // current organization.
    if (commandLine.isSet(kOrganizationOption))
        return organizationById(databasePath, commandLine.idValue(kOrganizationOption)).ID;
    const QList<OrganizationRow> rows = organizationRows(databasePath);
    // If several rows are flagged current, the first in the list's order wins.
    const auto current = std::ranges::find(rows, true, &OrganizationRow::Current);
    return current == rows.end() ? 0 : current->ID;
}

TOrganization chosenOrganization(const CommandLine &commandLine, const QString &databasePath)
{
    const qint64 organizationId = chosenOrganizationId(commandLine, databasePath);
    if (organizationId == 0)
        throw AppError(QStringLiteral("Не выбрана текущая организация: укажите её номер в --org"));
    return organizationById(databasePath, organizationId);
}

} // namespace Orvenctl
