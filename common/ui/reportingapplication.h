#pragma once

#include <QApplication>

// The application object of both programs. Handlers report their own errors
// (handlerguard.h); notify() is only the last net for an error that slipped
// past them: it shows the error box instead of ending the program.
class ReportingApplication final : public QApplication {
public:
    ReportingApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
