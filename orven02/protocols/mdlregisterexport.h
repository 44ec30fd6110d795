#pragma once

// The register of trained persons from the protocols page: the file of the
// protocols of a period, of one instruction or all, and the numbers the
// register gave read back from its file.

#include <QDialog>

class DateBox;
class QComboBox;
class QPushButton;

namespace Orven02 {

class TfrmRegisterExport : public QDialog {
    Q_OBJECT

public:
    explicit TfrmRegisterExport(QWidget *parent = nullptr);

    DateBox *dteFrom;
    DateBox *dteTo;
    QComboBox *cmbInstruction;
    QPushButton *btnExport;
    QPushButton *btnReadBack;
    QPushButton *btnClose;

    void btnExportClick();
    void btnReadBackClick();
};

} // namespace Orven02
