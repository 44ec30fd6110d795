/*
 * Writes bytes to the temporary file of a ReplacingFile, counts them, and compares the count with
 * the size on disk before the rename. m_place is declared before m_file, so on destruction the
 * file is closed before the temporary one is removed.
 */
#include "savefile.h"

#include "data/apperror.h"
#include "writefailure.h"

#include <QFileInfo>

#include <cerrno>

SaveFile::SaveFile(const QString &target) : m_place(target), m_file(m_place.temporaryPath())
{
    // Unbuffered, so that a failed write is seen here, with the system's
    // error number, and not in a later flush.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw AppError(WriteFailure::reason(WriteFailure::lastError(), m_file.errorString()));
}

void SaveFile::write(const QByteArray &bytes)
{
    // Cleared so that a number found in errno after the write does not come from an earlier call.
    errno = 0;
    if (m_file.write(bytes) != bytes.size())
        fail(WriteFailure::lastError());
    m_written += bytes.size();
}

void SaveFile::commit()
{
    errno = 0;
    if (!m_file.flush())
        fail(WriteFailure::lastError());
    m_file.close();
    if (QFileInfo(m_place.temporaryPath()).size() != m_written)
        throw AppError(QStringLiteral("файл записан не полностью"));
    m_place.commit();
}

void SaveFile::save(const QString &target, const QByteArray &bytes)
{
    SaveFile file(target);
    file.write(bytes);
    file.commit();
}

void SaveFile::fail(int error)
{
    // Taken before close(), which clears the error string.
    const QString detail = m_file.errorString();
    m_file.close();
    throw AppError(WriteFailure::reason(error, detail));
}
