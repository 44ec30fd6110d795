#include "reportingapplication.h"

#include "data/apperror.h"
#include "messages.h"

ReportingApplication::ReportingApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool ReportingApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const AppError &error) {
        Messages::error(error.text());
    } catch (const std::exception &error) {
        Messages::error(QString::fromLocal8Bit(error.what()));
    }
    return false;
}
