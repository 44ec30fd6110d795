/*
 * Passes a dialog to the installed handler, or runs it modally while none is set.
 */
#include "dialogrunner.h"

#include <QDialog>

namespace DialogRunner {

namespace {
Handler testHandler;
}

int exec(QDialog &dialog)
{
    return testHandler ? testHandler(dialog) : dialog.exec();
}

void setHandler(Handler handler)
{
    testHandler = std::move(handler);
}

} // namespace DialogRunner
