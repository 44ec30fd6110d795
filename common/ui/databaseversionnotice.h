#pragma once

// A window program opening its database: brought to the program's version
// (databaseupgrade.h), and the user told once what happened to it.

#include "data/databaseupgrade.h"

namespace DatabaseVersionNotice {

DatabaseUpgrade::Result bringToCurrentVersion(const QString &address);

} // namespace DatabaseVersionNotice
