/*
 * Reserves a temporary file in the target's own folder, so the final rename does not cross
 * folders. The constructor catches a missing or unwritable folder before any content is produced,
 * and commit() swaps the finished file in. Error texts are fragments without a full stop, because
 * writeSheet() puts them into its own sentence.
 */
#include "replacingfile.h"

#include "data/apperror.h"
#include "system/filenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace Spreadsheet {

ReplacingFile::ReplacingFile(const QString &target)
    : m_target(target)
    , m_temporary(QFileInfo(target).absolutePath() + QStringLiteral("/orven-XXXXXX.tmp"))
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw AppError(QStringLiteral("папка «%1» не найдена").arg(QDir::toNativeSeparators(folder)));
    if (!m_temporary.isReserved())
        throw AppError(QStringLiteral("нет права записи в папку «%1»").arg(QDir::toNativeSeparators(folder)));
}

void ReplacingFile::commit()
{
    if (QFileInfo(m_target).isDir())
        throw AppError(QStringLiteral("на месте файла находится папка с тем же именем"));
    // A temporary file is private to its owner; the document is not.
    QFile::setPermissions(m_temporary.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    std::error_code error;
    // The error_code overload reports failure without throwing filesystem_error, so it can be
    // turned into an AppError here.
    std::filesystem::rename(FileNames::forFilesystem(m_temporary.path()), FileNames::forFilesystem(m_target), error);
    if (error)
        throw AppError(QStringLiteral("файл занят другой программой или защищён от записи"));
    // Reached only after the rename succeeded, when the temporary name no longer exists.
    m_temporary.movedIntoPlace();
}

} // namespace Spreadsheet
