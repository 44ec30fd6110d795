#include "replacingfile.h"

#include "data/apperror.h"

#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace Spreadsheet {

ReplacingFile::ReplacingFile(const QString &target)
    : m_target(target)
    , m_temporary(target + QStringLiteral(".XXXXXX"))
{
    const QFileInfo folder(QFileInfo(target).absolutePath());
    if (!folder.isDir())
        throw AppError(QStringLiteral("папка «%1» не найдена").arg(folder.filePath()));
    if (!m_temporary.open())
        throw AppError(QStringLiteral("нет права записи в папку «%1»").arg(folder.filePath()));
    // The writers open the file by its name themselves.
    m_temporary.close();
}

void ReplacingFile::commit()
{
    if (QFileInfo(m_target).isDir())
        throw AppError(QStringLiteral("на месте файла находится папка с тем же именем"));
    // A temporary file is private to its owner; the document is not.
    m_temporary.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    std::error_code error;
    std::filesystem::rename(m_temporary.fileName().toStdU16String(), m_target.toStdU16String(), error);
    if (error)
        throw AppError(QStringLiteral("файл занят другой программой или защищён от записи"));
}

} // namespace Spreadsheet
