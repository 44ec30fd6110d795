#pragma once

// Compacting and backing up the database file; restoring lives in
// databaserestore.h.

#include <QString>

namespace BaseKeep {

namespace Maintenance {

// VACUUM; throws AppError with SQLite's message when it is refused.
void compactDatabase(const QString &databaseFile);

// A backup copy, written through SQLite's online backup so that it is
// consistent even while another program uses the database; false when it
// could not be made, any earlier file of that name then as it was.
bool backupDatabase(const QString &databaseFile, const QString &backupFile);

} // namespace Maintenance

} // namespace BaseKeep
