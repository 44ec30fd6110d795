/*
 * Copies the template to the database path only when nothing exists there, and turns a failed
 * check or an AppError into a state.
 */
#include "databasefile.h"

#include "data/apperror.h"
#include "system/filecopy.h"
#include "system/filenames.h"

#include <filesystem>

namespace Orven02 {

DatabaseFileState prepareDatabaseFile(const QString &databasePath, const QString &templatePath)
{
    std::error_code error;
    const bool exists = std::filesystem::exists(FileNames::forFilesystem(databasePath), error);
    // A failed check also returns false, so it is sorted out before "missing" can lead to a copy.
    if (error)
        return DatabaseFileState::CheckFailed;
    if (exists)
        return DatabaseFileState::Ready;
    try {
        FileCopy::copyKeepingTime(templatePath, databasePath, false);
    } catch (const AppError &) {
        return DatabaseFileState::CreateFailed;
    }
    return DatabaseFileState::Ready;
}

} // namespace Orven02
