/*
 * Removes any file at path before copying the template, because QFile::copy never overwrites.
 */
#include "benchdatabase.h"

#include <QFile>

bool copyTemplateDatabase(const QString &path)
{
    QFile::remove(path);
    return QFile::copy(QStringLiteral(ORVEN_BIN_DIR "/database/db.tml"), path)
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}
