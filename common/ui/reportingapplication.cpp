/*
 * Wraps each event delivery in the handler guard; an event whose handling threw counts as not
 * handled.
 */
#include "reportingapplication.h"

#include "handlerguard.h"

ReportingApplication::ReportingApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool ReportingApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    Handlers::run([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
