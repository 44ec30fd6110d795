#include "writefailure.h"

#include <cerrno>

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

QString reason(int error, const QString &detail)
{
    if (isDiskFull(error))
        return diskFull();
    return QStringLiteral("ошибка записи (%1)").arg(detail);
}

} // namespace WriteFailure
