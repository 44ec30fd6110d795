/*
 * Reserves a temporary file beside the target and renames it over the target on commit(). Until
 * the rename succeeds the ReservedFile member owns the temporary file, so a throw from the
 * constructor body or from commit() leaves the removal to that member's destructor.
 */
#include "replacingfile.h"

#include "data/apperror.h"
#include "filereplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ReplacingFile::ReplacingFile(const QString &target)
    : m_target(target)
    , m_temporary(QFileInfo(target).absolutePath() + QStringLiteral("/orven-XXXXXX.tmp"))
{
    const QString folder = QFileInfo(target).absolutePath();
    // The reservation has already been tried by now; a missing folder is tested first so that it
    // is not reported as lacking write permission.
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
    switch (FileReplace::replace(m_temporary.path(), m_target)) {
    case FileReplace::Outcome::Replaced:
        // Without this the destructor would still try to remove the old temporary name.
        m_temporary.movedIntoPlace();
        return;
    case FileReplace::Outcome::TargetOpenElsewhere:
        throw AppError(QStringLiteral("файл открыт в другой программе. Закройте его и повторите"));
    case FileReplace::Outcome::Refused:
        break;
    }
    throw AppError(QStringLiteral("файл защищён от записи"));
}
