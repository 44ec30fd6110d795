#pragma once

#include <QDateTime>
#include <QString>

namespace FileCopy {

// Copies a file byte for byte and gives the copy the source's modification
// time. Creates no folder. With overwrite false an existing target is an
// error; with overwrite true the target is replaced only once the copy is
// complete, so a failed copy leaves the previous file intact. Throws
// AppError on failure.
void copyKeepingTime(const QString &source, const QString &target, bool overwrite);

// False when the file's modification time could not be set.
bool setModificationTime(const QString &path, const QDateTime &time);

} // namespace FileCopy
