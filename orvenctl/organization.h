#pragma once

// The organization a command works on: the one named by --org, else the
// one flagged current in the database, as the main program would show.

#include "commandline.h"

#include "kit/appsettings.h"

namespace Orvenctl {

// Adds --org to the command line.
void addOrganizationOption(CommandLine &commandLine);

// Throws AppError for an organization that is not in the database.
Orven02::TOrganization organizationById(const QString &databasePath, qint64 organizationId);

// Throws AppError for an organization that is not in the database, or when
// none is named and none is current.
// The same, 0 when neither --org nor the program names one.
qint64 chosenOrganizationId(const CommandLine &commandLine, const QString &databasePath);
Orven02::TOrganization chosenOrganization(const CommandLine &commandLine, const QString &databasePath);

} // namespace Orvenctl
