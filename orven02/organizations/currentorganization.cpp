/*
 * Takes organization ID 0 in the shared settings as none chosen and shows the warning itself.
 */
#include "currentorganization.h"

#include "kit/appsettings.h"
#include "ui/messages.h"

namespace Orven02 {

bool requireCurrentOrganization()
{
    if (AppSetings.Organization.ID != 0)
        return true;
    Messages::warning(QStringLiteral("Не выбрана текущая организация!"));
    return false;
}

} // namespace Orven02
