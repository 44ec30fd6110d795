#pragma once

#include <QString>

namespace Orven02 {

// Finding the database file at start: it is created from the template when
// missing, and an existing file is never touched.
enum class DatabaseFileState { Ready, CreateFailed, CheckFailed };

DatabaseFileState prepareDatabaseFile(const QString &databasePath, const QString &templatePath);

} // namespace Orven02
