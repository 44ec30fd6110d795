/*
 * Turns an errno value into the words shown to the user, testing EDQUOT only where the platform
 * defines it.
 */
#include "writefailure.h"

#include <cerrno>

namespace Spreadsheet {

bool isDiskFull(int error)
{
    return error == ENOSPC || error == EFBIG
#ifdef EDQUOT
           || error == EDQUOT
#endif
        ;
}

QString writeFailureReason(int error, const QString &detail)
{
    if (isDiskFull(error))
        return QStringLiteral("диск заполнен");
    return QStringLiteral("ошибка записи (%1)").arg(detail);
}

} // namespace Spreadsheet
