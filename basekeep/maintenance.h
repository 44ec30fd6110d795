#pragma once

// Compacting the database file; copies are made by common/data/
// databasebackups.h, restoring lives in databaserestore.h.

#include <QString>

namespace BaseKeep {

namespace Maintenance {

// VACUUM; throws AppError with SQLite's message when it is refused.
void compactDatabase(const QString &databaseFile);

} // namespace Maintenance

} // namespace BaseKeep
