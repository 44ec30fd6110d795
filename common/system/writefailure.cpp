/*
 * Sorts errno values into a full disk and everything else; Windows codes are turned into errno
 * values first, so one test serves every system.
 */
#include "writefailure.h"

#include <QtGlobal>

#include <cerrno>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace WriteFailure {

QString diskFull()
{
    return QStringLiteral("диск заполнен");
}

bool isDiskFull(int error)
{
    return error == ENOSPC || error == EFBIG
#ifdef EDQUOT
           || error == EDQUOT
#endif
        ;
}

int lastError()
{
#ifdef Q_OS_WIN
    // Read before anything else, since a later system call may overwrite it.
    const DWORD error = GetLastError();
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
        return ENOSPC;
#endif
    return errno;
}

QString reason(int error, const QString &detail)
{
    if (isDiskFull(error))
        return diskFull();
    return QStringLiteral("ошибка записи (%1)").arg(detail);
}

} // namespace WriteFailure
