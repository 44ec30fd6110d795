/*
 * Streams a source file in pieces of 1 MiB into a SaveFile and, once that has replaced the target,
 * gives the result the source's modification time. The errors SaveFile throws carry a reason
 * without a file name, so writing() wraps each step and adds the target's name.
 */
#include "filecopy.h"

#include "data/apperror.h"
#include "savefile.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace FileCopy {

namespace {

// Runs one step of writing the copy; its failure names the copy.
template <typename Step> void writing(const QString &target, Step step)
{
    try {
        step();
    } catch (const AppError &error) {
        throw AppError(QStringLiteral("Ошибка записи файла %1: %2").arg(target, error.text()));
    }
}

} // namespace

void copyKeepingTime(const QString &source, const QString &target, bool overwrite)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Не удалось открыть файл %1: %2").arg(source, in.errorString()));
    if (!overwrite && QFileInfo::exists(target))
        throw AppError(QStringLiteral("Файл уже существует: %1").arg(target));

    // Optional, because the constructor can already throw and has to run inside writing(), while
    // the object must outlive that call.
    std::optional<SaveFile> out;
    writing(target, [&] { out.emplace(target); });
    constexpr qint64 chunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(chunk);
        if (bytes.isEmpty() && in.error() != QFile::NoError)
            throw AppError(QStringLiteral("Ошибка чтения файла %1: %2").arg(source, in.errorString()));
        writing(target, [&] { out->write(bytes); });
    }
    writing(target, [&] { out->commit(); });

    // The time is set after commit(), under the final name; a failure here throws with the new
    // content already in place.
    if (!setModificationTime(target, QFileInfo(source).lastModified()))
        throw AppError(QStringLiteral("Не удалось установить время файла %1").arg(target));
}

bool setModificationTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)
           && file.setFileTime(time, QFileDevice::FileModificationTime);
}

} // namespace FileCopy
