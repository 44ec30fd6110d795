/*
 * Creates a uniquely named file through QTemporaryFile and takes over its removal, which
 * auto-remove would otherwise do as the constructor ends.
 */
#include "reservedfile.h"

#include <QFile>
#include <QTemporaryFile>

ReservedFile::ReservedFile(const QString &pattern)
{
    QTemporaryFile file(pattern);
    file.setAutoRemove(false);
    if (file.open())
        m_path = file.fileName();
    else
        m_error = file.errorString();
}

ReservedFile::~ReservedFile()
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}
