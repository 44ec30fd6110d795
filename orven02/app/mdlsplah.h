#pragma once

// The splash window shown while the main window is built: at least one
// second, and until the main window is ready.

#include <QWidget>

class QLabel;
class QTimer;

namespace Orven02 {

class TfrmSplash : public QWidget {
    Q_OBJECT

public:
    TfrmSplash();

    // True once the one-second timer has fired.
    bool FormCloseQuery() const;
    // Waits, handling events, until the timer has fired; then hides.
    void FormHide();

    QLabel *imgBanner;
    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *lblLoading;
    QLabel *lblMaker;
    QTimer *tmrSplash;

private:
    void tmrSplashTimer();
};

} // namespace Orven02
