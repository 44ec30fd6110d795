#pragma once

// Compacting the database file; copies are made by common/data/
// databasebackups.h, restoring lives in databaserestore.h.

#include <QString>

namespace BaseKeep {

namespace Maintenance {

// Why the database must not be compacted, for the user: a damaged file
// would be rewritten from what SQLite can still read. Empty when it may.
QString compactRefusal(const QString &databaseFile);

// VACUUM; throws AppError with SQLite's message when it is refused.
void compactDatabase(const QString &databaseFile);

} // namespace Maintenance

} // namespace BaseKeep
