/*
 * Runs the upgrade with the current time and shows at most one message about it before handing the
 * result on.
 */
#include "databaseversionnotice.h"

#include "messages.h"
#include "system/clock.h"

namespace DatabaseVersionNotice {

DatabaseUpgrade::Result bringToCurrentVersion(const QString &address)
{
    const DatabaseUpgrade::Result result = DatabaseUpgrade::bringToCurrentVersion(address, Clock::now());
    const QString text = result.message();
    // Tested first, so a read-only result warns whatever its text.
    if (result.readOnly())
        Messages::warning(text);
    else if (!text.isEmpty())
        Messages::information(text);
    return result;
}

} // namespace DatabaseVersionNotice
