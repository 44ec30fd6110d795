#include "currentorganization.h"

#include "kit/appsettings.h"
#include "ui/messages.h"

bool requireCurrentOrganization()
{
    if (AppSetings.Organization.ID != 0)
        return true;
    Messages::warning(QStringLiteral("Не выбрана текущая организация!"));
    return false;
}
