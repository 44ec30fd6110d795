#pragma once

#include <QApplication>

// The application object of both programs. An exception that escapes an
// event handler ends that action only: notify() catches it and shows its
// text in an error box, and the window stays open.
class ReportingApplication final : public QApplication {
public:
    ReportingApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
