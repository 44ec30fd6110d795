// Pages open the person card and the protocol editor through the kit's
// openers, which the program connects once at start. The window tests
// connect them the same way, once, when their application object is built;
// no test replaces them afterwards.

#include "app/dialogs.h"

#include <QCoreApplication>

namespace {

void connectOpeners()
{
    Orven02::connectDialogOpeners();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(connectOpeners)
