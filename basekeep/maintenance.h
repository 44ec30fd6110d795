#pragma once

// The maintenance actions of the service program on the database file.

#include <QString>

namespace Maintenance {

// VACUUM; throws AppError with SQLite's message when it is refused.
void compactDatabase(const QString &databaseFile);

// A backup copy with the current time; false when it could not be written.
bool backupDatabase(const QString &databaseFile, const QString &backupFile);

// The backup copied over the database file, keeping the backup's time;
// false when it failed, the database file then as it was.
bool restoreDatabase(const QString &backupFile, const QString &databaseFile);

} // namespace Maintenance
