/*
 * Declares a dialog that exposes its widgets as plain pointers; the constructor assigns them, and
 * the labels belong to the dialog and are deleted with it.
 */
#pragma once

// The About box.

#include <QDialog>

class QLabel;
class QPushButton;

namespace Orven02 {

class TfrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *lblRevision;
    QLabel *lblPlatform;
    QLabel *lblCopyRight1;
    QLabel *lblCopyRight2;
    QLabel *lblCopyRightLink01;
    QLabel *lblCopyRightLink02;
    QLabel *lblLicences;
    QPushButton *btnClose;

private:
    void FormCreate();
};

} // namespace Orven02
