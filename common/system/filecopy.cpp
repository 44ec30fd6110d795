/*
 * Copies the source piece by piece into a temporary file that takes the target's name only on
 * commit, then stamps the copy with the source's modification time.
 */
#include "filecopy.h"

#include "data/apperror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace FileCopy {

void copyKeepingTime(const QString &source, const QString &target, bool overwrite)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Не удалось открыть файл %1: %2").arg(source, in.errorString()));
    if (!overwrite && QFileInfo::exists(target))
        throw AppError(QStringLiteral("Файл уже существует: %1").arg(target));

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("Не удалось создать файл %1: %2").arg(target, out.errorString()));
    // Reading 1 MiB at a time keeps memory use independent of the file's size.
    constexpr qint64 chunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(chunk);
        // An empty read alone does not prove a failure, so the error state is asked as well.
        if (bytes.isEmpty() && in.error() != QFile::NoError)
            throw AppError(QStringLiteral("Ошибка чтения файла %1: %2").arg(source, in.errorString()));
        if (out.write(bytes) != bytes.size())
            throw AppError(QStringLiteral("Ошибка записи файла %1: %2").arg(target, out.errorString()));
    }
    if (!out.commit())
        throw AppError(QStringLiteral("Ошибка записи файла %1: %2").arg(target, out.errorString()));

    // Has to follow the commit, since before it the target's name does not yet lead to the new
    // copy.
    if (!setModificationTime(target, QFileInfo(source).lastModified()))
        throw AppError(QStringLiteral("Не удалось установить время файла %1").arg(target));
}

bool setModificationTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    // ExistingOnly keeps a wrong path from creating an empty file.
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)
           && file.setFileTime(time, QFileDevice::FileModificationTime);
}

} // namespace FileCopy
